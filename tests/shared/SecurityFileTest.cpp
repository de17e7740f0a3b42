/*
 * Checks how CheckSecurityFile reads the password record of Kestrova.cfg in PersodatDir into
 * UDeclar, and how EnterPassWord then accepts or refuses a password. A missing, short, unopenable
 * or inconsistent record locks the run: one message box, PrivateAccess false, the file left
 * closed, and no password accepted. The fixture gives each test a fresh TTestEnv and a
 * TMessageRecorder that catches the boxes; Check writes the bytes and then runs the check, so
 * every test sets up the file before calling it. Records are built byte by byte with PassImage, so
 * the tests also fix the stored layout, the clamping of tries and the salted key derivation.
 */
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "platform/FileNames.h"
#include "shared/UtilFil3.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The text every locking box must show, whether warning or error.
const QString BadFileText =
    QStringLiteral("Le fichier sécurité n'est pas valide !\r"
                   "Vous devez réinstaller le logiciel, pour avoir accès aux fiches privées !");

// A password record by hand: text(8) salt, text(8) key, tries, set flag.
QByteArray PassImage(const char* saltHex, const char* keyHex, quint8 essais, bool actif)
{
    // Zeroed first, so a salt or key shorter than 8 bytes leaves the rest of its field at zero; a
    // 4-byte salt sets byte 0 to 4, fills bytes 1 to 4 and leaves 5 to 8 zero.
    QByteArray bytes(20, '\0');
    const QByteArray salt = Hex(saltHex);
    const QByteArray key = Hex(keyHex);
    // Each text field is a length byte followed by up to 8 bytes, so the key's length sits at byte
    // 9 and its bytes from 10.
    bytes[0] = static_cast<char>(salt.size());
    bytes.replace(1, salt.size(), salt);
    bytes[9] = static_cast<char>(key.size());
    bytes.replace(10, key.size(), key);
    // The tries byte is stored as given, 0 to 255; any clamping is left to the reader.
    bytes[18] = static_cast<char>(essais);
    bytes[19] = actif ? 1 : 0;
    return bytes;
}

class SecurityFile : public ::testing::Test
{
protected:
    // The path the check must use, which the shipped-file test confirms through SecurityFileName.
    QString Path() { return env.Decl().PersodatDir + QStringLiteral("Kestrova.cfg"); }
    void Check(const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(Path(), bytes));
        CheckSecurityFile(env.Decl());
    }
    // The routine recorded for the box tells a warning from an error.
    void ExpectLocked(const char* routine)
    {
        // Exactly one box: a locked run warns once.
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].Routine, QString::fromLatin1(routine));
        EXPECT_EQ(boxes.Boxes[0].Text, BadFileText);
        EXPECT_FALSE(env.Decl().PrivateAccess);
        EXPECT_FALSE(env.Decl().SecurityFile.IsOpen());
        // A locked run accepts no password, not even the empty one.
        EXPECT_FALSE(EnterPassWord(env.Decl(), QString()));
        EXPECT_TRUE(env.Decl().CurrentPassWord.isEmpty());
    }

    TTestEnv env;
    TMessageRecorder boxes;
};

} // namespace

TEST_F(SecurityFile, TheShippedFileHasNoPassword)
{
    // A password left over from before must be cleared by the check.
    env.Decl().CurrentPassWord = QStringLiteral("reste");
    Check(PassImage("", "", 3, false));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(env.Decl().PrivateAccess);
    EXPECT_FALSE(env.Decl().PassWordActive);
    EXPECT_TRUE(env.Decl().CurrentPassWord.isEmpty());
    EXPECT_EQ(env.Decl().DataPassWord.Essais, 3);
    EXPECT_EQ(env.Decl().SecurityFileName, Path());
    EXPECT_FALSE(env.Decl().SecurityFile.IsOpen());
    EXPECT_TRUE(EnterPassWord(env.Decl(), QString()));
    EXPECT_FALSE(EnterPassWord(env.Decl(), QStringLiteral("a")));
}

TEST_F(SecurityFile, TheCheckOpensTheFileForReadingOnly)
{
    // Opened for writing, a password file on a read-only medium would be
    // refused and reported as damaged: the system tells how it was opened.
    ASSERT_TRUE(WriteFileBytes(Path(), PassImage("", "", 3, false)));
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(
        ::inotify_add_watch(watch, QFile::encodeName(Path()).constData(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE),
        0);
    CheckSecurityFile(env.Decl());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(env.Decl().PrivateAccess);
    std::uint32_t seen = 0;
    alignas(inotify_event) char buffer[4096];
    // Events vary in length: each takes the header size plus its name length, here zero for a
    // watched file.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            seen |= event->mask;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    // A close after reading and none after writing means the check opened the file for reading
    // only.
    EXPECT_NE(seen & IN_CLOSE_NOWRITE, 0u);
    EXPECT_EQ(seen & IN_CLOSE_WRITE, 0u);
}

TEST_F(SecurityFile, MissingFileWarnsOnceAndLocks)
{
    CheckSecurityFile(env.Decl());
    ExpectLocked("ShowWarning");
    EXPECT_TRUE(env.Decl().PassWordActive);
    // The check reports the missing file but does not create it.
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(SecurityFile, FileWithoutACompleteRecordLocks)
{
    // One byte short of the 20-byte record, so no record can be read.
    Check(QByteArray(19, '\0'));
    ExpectLocked("ShowWarning");
    EXPECT_TRUE(env.Decl().PassWordActive);
}

TEST_F(SecurityFile, ATrailingPartialRecordIsIgnored)
{
    // 27 bytes: the first 20 form the record and the 7 left over are ignored.
    Check(PassImage("", "", 2, false) + QByteArray(7, 'x'));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(env.Decl().PrivateAccess);
}

TEST_F(SecurityFile, UnopenableFileIsAnError)
{
    ASSERT_TRUE(WriteFileBytes(Path(), PassImage("", "", 3, false)));
    // The hook refuses to open just this path, which the check reports as an error box rather than
    // a warning.
    platform::TScopedHook refuse(platform::FileOpener(), RefuseToOpen(Path()));
    CheckSecurityFile(env.Decl());
    ExpectLocked("ShowError");
}

struct DamagedCase
{
    const char* what;
    const char* salt;
    const char* key;
    bool actif;
};
// Names the case in test output by its description instead of its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedSecurityFile : public SecurityFile, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedSecurityFile, Locks)
{
    Check(PassImage(GetParam().salt, GetParam().key, 3, GetParam().actif));
    ExpectLocked("ShowWarning");
    EXPECT_TRUE(env.Decl().PassWordActive);
    EXPECT_FALSE(EnterPassWord(env.Decl(), QString()));
}

// Each row breaks one rule of a record: the set flag and a key must come together, and salt and
// key must each be 8 bytes long.
INSTANTIATE_TEST_SUITE_P(Table, DamagedSecurityFile,
                         ::testing::Values(DamagedCase{"set flag without a key", "", "", true},
                                           DamagedCase{"a key without the set flag", "0102030405060708",
                                                       "9208ca7d9b43eedd", false},
                                           DamagedCase{"short salt", "01020304", "9208ca7d9b43eedd", true},
                                           DamagedCase{"short key", "0102030405060708", "924e19", true},
                                           DamagedCase{"scrambled text of another program", "c4b5a6",
                                                       "d1e2f3", true}));

struct TriesCase
{
    int stored;
    int used;
};
void PrintTo(const TriesCase& c, std::ostream* os)
{
    *os << c.stored << " tries";
}

class TriesTable : public SecurityFile, public ::testing::WithParamInterface<TriesCase>
{
};

// Stored tries read as 1 to 3, so 0 becomes 1 and 4 or 255 become 3; MakePassWordRecord clamps its
// argument the same way.
TEST_P(TriesTable, ClampedToOneToThree)
{
    Check(PassImage("0102030405060708", "9208ca7d9b43eedd", static_cast<quint8>(GetParam().stored), true));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(env.Decl().DataPassWord.Essais, GetParam().used);
    EXPECT_EQ(MakePassWordRecord(QStringLiteral("x"), static_cast<quint8>(GetParam().stored)).Essais,
              GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Table, TriesTable,
                         ::testing::Values(TriesCase{0, 1}, TriesCase{1, 1}, TriesCase{2, 2}, TriesCase{3, 3},
                                           TriesCase{4, 3}, TriesCase{255, 3}));

// The salt 01..08 and the key of "Secret12" written by hand: PBKDF2-HMAC-SHA256,
// 100,000 rounds, first 8 bytes. Files written by every build must read alike.
TEST_F(SecurityFile, AStoredPasswordIsCheckedNotRead)
{
    Check(PassImage("0102030405060708", "9208ca7d9b43eedd", 2, true));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(env.Decl().PassWordActive);
    // Access stays open while a password is set; the caller must still ask for it.
    EXPECT_TRUE(env.Decl().PrivateAccess); // the caller asks for the password
    EXPECT_TRUE(env.Decl().CurrentPassWord.isEmpty());

    // A refused password, even the empty one, leaves CurrentPassWord empty; only the exact
    // password fills it.
    EXPECT_FALSE(EnterPassWord(env.Decl(), QStringLiteral("secret12"))); // case counts
    EXPECT_FALSE(EnterPassWord(env.Decl(), QString()));
    EXPECT_TRUE(env.Decl().CurrentPassWord.isEmpty());
    EXPECT_TRUE(EnterPassWord(env.Decl(), QStringLiteral("Secret12")));
    EXPECT_EQ(env.Decl().CurrentPassWord, u"Secret12");
}

TEST_F(SecurityFile, SettingAPasswordKeepsNoClearTextInTheFile)
{
    const TDataPassWord rec = MakePassWordRecord(QStringLiteral("Secret12"), 2);
    // Opening succeeds with no file yet and leaves it closed, so OpenOrCreate is needed before the
    // first write.
    ASSERT_TRUE(OpenSecurityFile(env.Decl()));
    ASSERT_FALSE(env.Decl().SecurityFile.IsOpen()); // no file yet
    ASSERT_TRUE(env.Decl().SecurityFile.OpenOrCreate(env.Decl().SecurityFileName));
    ASSERT_TRUE(env.Decl().SecurityFile.Write(0, rec));
    CloseSecurityFile(env.Decl());

    const QByteArray bytes = ReadFileBytes(Path());
    // One 20-byte record, laid out as PassImage builds it.
    ASSERT_EQ(bytes.size(), 20);
    EXPECT_EQ(bytes[0], 8);  // salt length
    EXPECT_EQ(bytes[9], 8);  // key length
    EXPECT_EQ(bytes[18], 2); // tries
    EXPECT_EQ(bytes[19], 1); // set
    // Neither the password nor pieces of it appear, in 8-bit or UTF-16 form.
    for (const char* fragment : {"Secret12", "Secr", "ret1"})
        EXPECT_FALSE(bytes.contains(fragment)) << fragment;
    EXPECT_FALSE(bytes.contains(QByteArray("S\0e\0c\0r\0", 8))); // nor as UTF-16
    // The key stored in bytes 10 to 17 is the derivation of the password with the salt from bytes
    // 1 to 8.
    EXPECT_EQ(DerivePassWordKey(QStringLiteral("Secret12"), bytes.mid(1, 8)), bytes.mid(10, 8));

    // The record just written passes the same check as a shipped file.
    CheckSecurityFile(env.Decl());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(env.Decl().PassWordActive);
    EXPECT_TRUE(EnterPassWord(env.Decl(), QStringLiteral("Secret12")));
}

TEST(PassWordRecord, EachRecordHasItsOwnSalt)
{
    const TDataPassWord a = MakePassWordRecord(QStringLiteral("Abc9"), 3);
    const TDataPassWord b = MakePassWordRecord(QStringLiteral("Abc9"), 3);
    // The same password gives different stored bytes each time, yet both records accept it.
    EXPECT_NE(a.PassWord, b.PassWord);
    EXPECT_NE(a.Control, b.Control);
    EXPECT_TRUE(CheckPassWord(a, QStringLiteral("Abc9")));
    EXPECT_TRUE(CheckPassWord(b, QStringLiteral("Abc9")));
    EXPECT_FALSE(CheckPassWord(a, QStringLiteral("Abc")));
}

TEST(PassWordRecord, TheEmptyPasswordIsNoPassword)
{
    // An empty password makes an inactive record with no salt or key that keeps its tries, passes
    // validation and accepts only the empty password.
    const TDataPassWord rec = MakePassWordRecord(QString(), 2);
    EXPECT_FALSE(rec.Actif);
    EXPECT_TRUE(rec.PassWord.isEmpty());
    EXPECT_TRUE(rec.Control.isEmpty());
    EXPECT_EQ(rec.Essais, 2);
    EXPECT_TRUE(IsPassWordRecordValid(rec));
    EXPECT_TRUE(CheckPassWord(rec, QString()));
    EXPECT_FALSE(CheckPassWord(rec, QStringLiteral("x")));
}
