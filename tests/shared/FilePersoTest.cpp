/*
 * Checks the contact-file helpers (next record number, blank record, reading and writing fixed
 * 680-byte records, the name-list item and the duplicate check), then the name-day look-ups and
 * the postal-code file helpers. Contact tests first write a byte image with WriteFileBytes, then
 * open it through the environment's UDeclar, so each look-up reads exactly the records built here.
 * The name-day tests share a seven-record Fetes.dat opened in SetUp and closed in TearDown, and
 * the record order there sets the positions they expect. TMessageRecorder captures message boxes,
 * so warnings and errors are checked by routine, caption and text.
 */
#include "shared/FilePerso.h"
#include "MessageRecorder.h"
#include "PostalRecords.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "platform/FileNames.h"
#include "shared/Cp1252.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A contact record image holding only the fields the look-ups read.
QByteArray PersoImage(qint32 numFiche, const QString& nom, const QString& prenom)
{
    // Only the record number and the two name fields are filled; every other byte of the 680 stays
    // zero.
    QByteArray bytes(680, '\0');
    // The number is stored low byte first: 12345 is 0x3039 and becomes 39 30 00 00, as in the
    // hand-made image further down.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<quint32>(numFiche) >> (8 * i)) & 0xFF);
    // Nom takes offsets 5 to 30, one length byte and 25 characters, hence 26 bytes; Prenom follows
    // at 31.
    bytes.replace(5, 26, TextFieldBytes(cp1252::Encode(nom), 25));
    bytes.replace(31, 26, TextFieldBytes(cp1252::Encode(prenom), 25));
    return bytes;
}

class ContactFile : public ::testing::Test
{
protected:
    // When a test calls this twice, the second call writes the new image to the file before
    // opening it again.
    void Open(const QByteArray& bytes)
    {
        UDeclar& d = env.Decl();
        ASSERT_TRUE(WriteFileBytes(d.PersoFileName, bytes));
        ASSERT_TRUE(d.PersoFile.OpenOrCreate(d.PersoFileName));
    }

    TTestEnv env;
};

} // namespace

// ---- Contacts ----------------------------------------------------------------

TEST_F(ContactFile, NextNumFicheFollowsTheRecordCount)
{
    // An empty file holds no record, so numbering starts at 1.
    Open({});
    EXPECT_EQ(GetNextNumFiche(env.Decl()), 1);
    // 2 * 680 + 100 = 1460 bytes make two whole records; the 100 trailing bytes are not a record,
    // so 3 comes next.
    Open(PersoImage(1, QStringLiteral("A"), {}) + PersoImage(2, QStringLiteral("B"), {}) +
         QByteArray(100, 'x'));
    EXPECT_EQ(GetNextNumFiche(env.Decl()), 3); // the partial record does not count
}

TEST_F(ContactFile, InitPersoRecordTakesTheDefaultLeads)
{
    Open(PersoImage(1, QStringLiteral("A"), {}));
    UDeclar& d = env.Decl();
    // The three default leads set here must reach the record's alarm fields, while the values set
    // earlier on rec (Nom, Prive, DateAniv) are wiped.
    d.AlarmBirthDay = 5;
    d.AlarmSaintsDay = 2;
    d.AlarmOther = 9;
    TDataPerso rec;
    rec.Nom = QStringLiteral("reste");
    rec.Prive = true;
    rec.DateAniv = 12;
    InitPersoRecord(d, rec);
    EXPECT_EQ(rec.NumFiche, 2);
    EXPECT_FALSE(rec.Prive);
    EXPECT_TRUE(rec.Nom.isEmpty());
    EXPECT_EQ(rec.DateAniv, 0);
    EXPECT_EQ(rec.AlarmeAniv, 5);
    EXPECT_EQ(rec.AlarmeFete, 2);
    EXPECT_EQ(rec.AlarmeAutre, 9);
    // -1 in each NumRec field means the record points at no date-index entry.
    EXPECT_EQ(rec.NumRecAniv, -1);
    EXPECT_EQ(rec.NumRecFete, -1);
    EXPECT_EQ(rec.NumRecAutre, -1);
}

TEST_F(ContactFile, ReadingBeyondTheEndLeavesABlankRecord)
{
    Open(PersoImage(1, QStringLiteral("Dupont"), QStringLiteral("Anne")));
    TDataPerso rec;
    // Index 0 exists, so the read succeeds; the zero-filled image gives NumRecAniv 0, unlike the
    // -1 of a blank record.
    ASSERT_TRUE(ReadPersoRecord(env.Decl(), 0, rec));
    EXPECT_EQ(rec.Nom, u"Dupont");
    EXPECT_EQ(rec.NumRecAniv, 0);

    // Index 1 equals the record count, so the read fails and rec is reset to a blank record rather
    // than keeping Dupont.
    EXPECT_FALSE(ReadPersoRecord(env.Decl(), 1, rec));
    EXPECT_EQ(rec.NumFiche, 0);
    EXPECT_TRUE(rec.Nom.isEmpty());
    // A blank record points at no date-index entry of another contact.
    EXPECT_EQ(rec.NumRecAniv, -1);
    EXPECT_EQ(rec.NumRecFete, -1);
    EXPECT_EQ(rec.NumRecAutre, -1);
    EXPECT_FALSE(ReadPersoRecord(env.Decl(), -1, rec));
}

TEST_F(ContactFile, WritePersoRecordWritesInPlaceOrAppendsAndReportsFailure)
{
    Open(PersoImage(1, QStringLiteral("A"), {}));
    UDeclar& d = env.Decl();
    TDataPerso rec;
    rec.NumFiche = 2;
    rec.Nom = QStringLiteral("Zoé");
    // Index 1 equals the count of one record, so this write appends; the write at index 0 then
    // replaces the first record in place.
    ASSERT_TRUE(WritePersoRecord(d, 1, rec)); // index = count appends
    rec.NumFiche = 1;
    ASSERT_TRUE(WritePersoRecord(d, 0, rec));
    const QByteArray bytes = ReadFileBytes(d.PersoFileName);
    // Exactly two records: rewriting index 0 did not grow the file.
    ASSERT_EQ(bytes.size(), 2 * 680);
    EXPECT_EQ(bytes.mid(0, 4).toHex(), "01000000");
    EXPECT_EQ(bytes.mid(680, 4).toHex(), "02000000");
    EXPECT_EQ(bytes.mid(680 + 5, 4).toHex(), "035a6fe9"); // "Zoé" in Windows-1252

    // Index 5 lies past the count of 2 and is refused; after Close, even index 0 is refused.
    EXPECT_FALSE(WritePersoRecord(d, 5, rec)); // would leave a hole
    d.PersoFile.Close();
    EXPECT_FALSE(WritePersoRecord(d, 0, rec));
}

TEST(MakeNameItem, PadsNamesAndEndsEveryField)
{
    // Nom is padded to 30 characters and Prenom to 25, each closed by a newline: Martin plus 24
    // blanks, Paul plus 21. The empty mobile still gets its newline, then the number.
    EXPECT_EQ(MakeNameItem(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("0123456789"),
                           QString(), 7),
              QStringLiteral("Martin") + QString(24, QLatin1Char(' ')) + QStringLiteral("\nPaul") +
                  QString(21, QLatin1Char(' ')) + QStringLiteral("\n0123456789\n\n7\n"));
    const QString longName = QString(25, QLatin1Char('N'));
    // The 25-character Nom is padded to 30, so the first newline is at 30; the 30-character Prenom
    // is cut to 25, so the next is at 31 + 25 = 56.
    const QString item = MakeNameItem(longName, QString(30, QLatin1Char('P')), {}, {}, 32500);
    EXPECT_EQ(item.indexOf(QLatin1Char('\n')), 30);
    EXPECT_EQ(item.indexOf(QLatin1Char('\n'), 31), 31 + 25); // a longer first name is cut
    EXPECT_TRUE(item.endsWith(QStringLiteral("\n\n\n32500\n")));
}

namespace {

// Collects what WriteNameItem gives, as the name list's builder takes it.
struct TItemPieces
{
    // Bytes gathers the Windows-1252 pieces in the order WriteNameItem gives them, blanks
    // included, so the test can compare the raw result.
    QByteArray Bytes;
    void Append(QByteArrayView cp1252) { Bytes += cp1252.toByteArray(); }
    void AppendBlanks(qsizetype count) { Bytes += QByteArray(count, ' '); }
};

} // namespace

TEST(NameItemFromBytes, ReadsTheShownFieldsAndWritesTheSameItem)
{
    // A contact image by hand: the shown fields, and others around them.
    QByteArray image(680, '\x55');
    image.replace(0, 5, Hex("39300000 02"));          // NumFiche 12345, Prive (any non-zero)
    image.replace(5, 8, Hex("07 4cea 2047 6f66 66")); // Nom "Lê Goff"
    image.replace(31, 5, Hex("04 5a6f e92e"));        // Prenom "Zoé."
    image.replace(179, 15, Hex("0e 3031 2032 3320 3435 2036 3720 3839")); // Tel1 "01 23 45 67 89"
    image.replace(272, 1, Hex("00"));                                     // Mobile empty
    // Filler 0x55 lies between the fields, so the expected values only match when each field is
    // read by its own length byte.
    const TPersoNames names = TPersoNames::decode(image.constData());
    EXPECT_EQ(names.NumFiche, 12345);
    EXPECT_TRUE(names.Prive);
    EXPECT_EQ(names.Nom, QByteArrayView("L\xea Goff"));
    EXPECT_EQ(names.Tel1.size(), 14);
    EXPECT_TRUE(names.Mobile.isEmpty());

    TItemPieces pieces;
    // WriteNameItem works from the raw bytes; decoded, its output must equal MakeNameItem built
    // from the same fields as text, and fit in MaxNameItemLength.
    WriteNameItem(names, pieces);
    const QString item = MakeNameItem(QStringLiteral("Lê Goff"), QStringLiteral("Zoé."),
                                      QStringLiteral("01 23 45 67 89"), QString(), 12345);
    EXPECT_EQ(cp1252::Decode(pieces.Bytes), item);
    EXPECT_LE(pieces.Bytes.size(), MaxNameItemLength);
}

TEST(NameItemFromBytes, FieldsAreReadNoFurtherThanTheirRoom)
{
    // Length bytes beyond the fields' room (a damaged record) and a negative number.
    QByteArray image(680, 'x');
    // fe ff ff ff read low byte first is -2, the number the expected item ends with.
    image.replace(0, 4, Hex("feffffff"));
    // Length bytes 255, 26, 21 and 20 are limited to the room of each field, 25 for the names and
    // 20 for the phones; 20 is exactly a phone's room.
    image[5] = '\xFF';
    image[31] = 26;
    image[179] = 21;
    image[272] = 20;
    const TPersoNames names = TPersoNames::decode(image.constData());
    EXPECT_EQ(names.Nom.size(), 25);
    EXPECT_EQ(names.Prenom.size(), 25);
    EXPECT_EQ(names.Tel1.size(), 20);
    EXPECT_EQ(names.Mobile.size(), 20);
    TItemPieces pieces;
    WriteNameItem(names, pieces);
    EXPECT_EQ(cp1252::Decode(pieces.Bytes),
              MakeNameItem(QString(25, u'x'), QString(25, u'x'), QString(20, u'x'), QString(20, u'x'), -2));
    // With every field full and the two-character number -2, the item is 9 bytes under
    // MaxNameItemLength.
    EXPECT_EQ(pieces.Bytes.size(), MaxNameItemLength - 9);
}

struct ExistsCase
{
    const char* nom;
    const char* prenom;
    bool exists;
};
// Lets gtest name a failing case by its two names.
void PrintTo(const ExistsCase& c, std::ostream* os)
{
    *os << '"' << c.nom << "\", \"" << c.prenom << '"';
}

class FicheExisteTable : public ::testing::TestWithParam<ExistsCase>
{
protected:
    // Six records cover the table's rules: an ordinary contact, a removed one, a discarded one,
    // accented names, an apostrophe, and a record with empty names.
    void SetUp() override
    {
        UDeclar& d = env.Decl();
        ASSERT_TRUE(
            WriteFileBytes(d.PersoFileName,
                           PersoImage(1, QStringLiteral("DUPONT"), QStringLiteral("ANNE MARIE")) +
                               PersoImage(FicheEnlevee, QStringLiteral("Martin"), QStringLiteral("Paul")) +
                               PersoImage(FicheSupprimee, QStringLiteral("Durand"), QStringLiteral("Jean")) +
                               PersoImage(4, QStringLiteral("Lefèvre"), QStringLiteral("Hélène")) +
                               PersoImage(5, QStringLiteral("O'Neil"), QStringLiteral("Seán")) +
                               PersoImage(6, QString(), QString())));
        ASSERT_TRUE(d.PersoFile.OpenOrCreate(d.PersoFileName));
    }

    TTestEnv env;
};

TEST_P(FicheExisteTable, Duplicate)
{
    const auto& c = GetParam();
    EXPECT_EQ(FicheExiste(env.Decl(), QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom)), c.exists);
}

// Going by the cases, the match ignores case, accents, blanks, hyphens and apostrophes (Le Fèvre
// finds Lefèvre, ONeil finds O'Neil), yet needs whole names: Anne does not match ANNE MARIE, nor
// Neil O'Neil. A FicheEnlevee record is passed over, a FicheSupprimee one is found.
INSTANTIATE_TEST_SUITE_P(
    Table, FicheExisteTable,
    ::testing::Values(ExistsCase{"Dupont", "Anne-Marie", true}, ExistsCase{"dupont", "anne marie", true},
                      ExistsCase{"  Dupont ", " Anne  Marie", true}, ExistsCase{"Dupont", "Anne", false},
                      ExistsCase{"Martin", "Paul", false}, // removed, recoverable
                      ExistsCase{"Durand", "Jean", true},  // discarded still counts
                      ExistsCase{"LEFEVRE", "HELENE", true}, ExistsCase{"lefèvre", "hélène", true},
                      ExistsCase{"Le Fèvre", "Hélène", true}, ExistsCase{"ONeil", "Sean", true},
                      ExistsCase{"O'Neil", "Seàn", true}, ExistsCase{"Neil", "Sean", false},
                      // Blank names are no person, though a record with empty names exists.
                      ExistsCase{"", "   ", false}));

TEST(FicheExiste, NoOpenFileFindsNothing)
{
    TTestEnv env;
    // The environment never opened PersoFile, so the check returns false.
    EXPECT_FALSE(FicheExiste(env.Decl(), QStringLiteral("Dupont"), QStringLiteral("Anne")));
}

// ---- Name days -------------------------------------------------------------------

TEST(OpenFetesFile, MissingFileIsReported)
{
    TTestEnv env;
    TMessageRecorder boxes;
    // FetesFileName is set even though the file is missing, and the failed open does not create
    // it.
    EXPECT_FALSE(OpenFetesFile(env.Decl()));
    EXPECT_EQ(env.Decl().FetesFileName, env.Decl().PersodatDir + QStringLiteral("Fetes.dat"));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(boxes.Boxes[0].Caption, u"Avertissement");
    EXPECT_EQ(boxes.Boxes[0].Text,
              QStringLiteral("Attention ! Le fichier .\\Persodat\\Fetes.dat n'existe pas.\r\r"
                             "En conséquence, les dates de fêtes ne seront pas trouvées"));
    EXPECT_FALSE(QFile::exists(env.Decl().FetesFileName));
    CloseFetesFile(env.Decl()); // closing a file never opened is harmless
}

namespace {

class FetesFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record order matters: the tolerant look-ups below return positions counted in this
        // order, indexes 0 to 6.
        const QByteArray bytes =
            FeteImage("MARIE-CLAIRE", DayMonthToNumDate(5, 6)) +  // 0
            FeteImage("?MARIE", DayMonthToNumDate(1, 1)) +        // 1 deleted
            FeteImage("MARIE", DayMonthToNumDate(15, 8)) +        // 2
            FeteImage("ANNE", 0) +                                // 3 no day
            FeteImage("ANNE", DayMonthToNumDate(26, 7)) +         // 4
            FeteImage("H\xC9L\xC8NE", DayMonthToNumDate(18, 8)) + // 5 "HÉLÈNE" in Windows-1252
            FeteImage("MARIE", DayMonthToNumDate(8, 12));         // 6
        // Written under PersodatDir, where OpenFetesFile builds the name Fetes.dat.
        ASSERT_TRUE(WriteFileBytes(env.Decl().PersodatDir + QStringLiteral("Fetes.dat"), bytes));
        TMessageRecorder boxes;
        ASSERT_TRUE(OpenFetesFile(env.Decl()));
        EXPECT_TRUE(boxes.Boxes.isEmpty());
    }
    void TearDown() override { CloseFetesFile(env.Decl()); }

    TTestEnv env;
};

struct ExactCase
{
    const char* prenom;
    NumDate code;
};
void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << '"' << c.prenom << '"';
}

class GetFeteNumDateTable : public FetesFile, public ::testing::WithParamInterface<ExactCase>
{
};

} // namespace

TEST_P(GetFeteNumDateTable, ExactName)
{
    EXPECT_EQ(GetFeteNumDate(env.Decl(), QString::fromUtf8(GetParam().prenom)), GetParam().code);
}

// Going by these cases, outer blanks and case are ignored, but hyphens, inner blanks and accents
// must match. The first live match in file order wins: record 2 (15 August), not record 6.
INSTANTIATE_TEST_SUITE_P(Table, GetFeteNumDateTable,
                         ::testing::Values(ExactCase{" marie ", DayMonthToNumDate(15, 8)},
                                           ExactCase{"Marie-Claire", DayMonthToNumDate(5, 6)},
                                           ExactCase{"Marie Claire", 0}, // blanks and hyphens count here
                                           ExactCase{"hélène", DayMonthToNumDate(18, 8)},
                                           ExactCase{"helene", 0}, // accents count here
                                           ExactCase{"?MARIE", 0}, // a deleted entry is never found
                                           ExactCase{"   ", 0}, ExactCase{"PAUL", 0}));

struct TolerantCase
{
    const char* prenom;
    qint64 startRec;
    quint16 day, month;
    qint64 position;
};
void PrintTo(const TolerantCase& c, std::ostream* os)
{
    *os << '"' << c.prenom << "\" from " << c.startRec;
}

namespace {
class GetFeteDayMonthTable : public FetesFile, public ::testing::WithParamInterface<TolerantCase>
{
};
} // namespace

// Day and month start at 99, so the test shows that a failed search sets both to 0, while a closed
// file leaves them as they were.
TEST_P(GetFeteDayMonthTable, ToleratesCaseAccentsAndPunctuation)
{
    const auto& c = GetParam();
    quint16 day = 99;
    quint16 month = 99;
    EXPECT_EQ(GetFeteDayMonth(env.Decl(), c.startRec, QString::fromUtf8(c.prenom), day, month), c.position);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
}

// The result is the index just after the matching record: marie from 0 matches record 2 and
// returns 3, from 3 matches record 6 and returns 7. With no match, or a start of 100, the result
// is the count, 7. ANNE at 3 has no day, so record 4 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Table, GetFeteDayMonthTable,
    ::testing::Values(TolerantCase{"Marie Claire", 0, 5, 6, 1}, TolerantCase{"marie-claire", 0, 5, 6, 1},
                      TolerantCase{"marie", 0, 15, 8, 3}, // skips MARIE-CLAIRE and the deleted ?MARIE
                      TolerantCase{"marie", 3, 8, 12, 7}, TolerantCase{"marie", 7, 0, 0, 7},
                      TolerantCase{"Anne", 0, 26, 7, 5}, // an entry without a day is passed over
                      TolerantCase{"Helene", 0, 18, 8, 6}, TolerantCase{"Hélène!", 0, 18, 8, 6},
                      TolerantCase{"Paul", 0, 0, 0, 7}, TolerantCase{"marie", 100, 0, 0, 7}));

TEST_F(FetesFile, ListingEveryDateOfAName)
{
    QList<QPair<int, int>> dates;
    qint64 position = 0;
    // Each returned position is fed back in, so the records are walked once; the loop ends when
    // the position reaches Count.
    while (position < env.Decl().FetesFile.Count()) {
        quint16 day = 0;
        quint16 month = 0;
        position = GetFeteDayMonth(env.Decl(), position, QStringLiteral("Marie"), day, month);
        // The last call finds no match and gives zeros, which are not added to the list.
        if (day != 0 && month != 0) dates.append({day, month});
    }
    EXPECT_EQ(dates, (QList<QPair<int, int>>{{15, 8}, {8, 12}}));
    EXPECT_EQ(env.Decl().DataFete.Prenom, u"MARIE"); // the last record read stays in the buffer
}

TEST_F(FetesFile, NamesOfADayInFileOrder)
{
    UDeclar& d = env.Decl();
    // Only day and month are compared: the years differ from anything in the file, and the 0.75
    // day fraction does not change the result.
    EXPECT_EQ(GetFetesDuJour(d, FromQDate(QDate(2011, 8, 15))), QStringList{QStringLiteral("MARIE")});
    EXPECT_EQ(GetFetesDuJour(d, FromQDate(QDate(1990, 7, 26)) + 0.75), QStringList{QStringLiteral("ANNE")});
    EXPECT_TRUE(GetFetesDuJour(d, FromQDate(QDate(2012, 1, 1))).isEmpty()); // only a deleted entry
    EXPECT_TRUE(GetFetesDuJour(d, FromQDate(QDate(2012, 1, 2))).isEmpty());
    CloseFetesFile(d);
    // Once the file is closed, no names are found.
    EXPECT_TRUE(GetFetesDuJour(d, FromQDate(QDate(2011, 8, 15))).isEmpty());
}

TEST(GetFeteDayMonth, FileNotOpenLeavesDayAndMonth)
{
    TTestEnv env;
    quint16 day = 3;
    quint16 month = 4;
    // Without an open file, both look-ups return 0 and day and month are left as they were.
    EXPECT_EQ(GetFeteDayMonth(env.Decl(), 0, QStringLiteral("Marie"), day, month), 0);
    EXPECT_EQ(day, 3);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(GetFeteNumDate(env.Decl(), QStringLiteral("Marie")), 0);
}

// ---- Postal codes ---------------------------------------------------------------------

struct CPostalCase
{
    const char* code;
    const char* fileName; // below PrgdatDir; empty: no file
};
void PrintTo(const CPostalCase& c, std::ostream* os)
{
    *os << '"' << c.code << '"';
}

class CPostalFileNameTable : public ::testing::TestWithParam<CPostalCase>
{
};

TEST_P(CPostalFileNameTable, OnlyTwoLettersOrDigits)
{
    TTestEnv env;
    // An empty fileName in a case means no name is expected, so the expected value is an empty
    // string.
    const QString expected =
        *GetParam().fileName ? env.Decl().PrgdatDir + QString::fromUtf8(GetParam().fileName) : QString();
    EXPECT_EQ(CPostalFileName(env.Decl(), QString::fromUtf8(GetParam().code)), expected);
}

// Only two ASCII letters or digits make a name, and letters are upper-cased (2a gives Cp2A). A
// hyphen, path characters, accented letters, a leading blank, a backslash or fewer than two
// characters give none.
INSTANTIATE_TEST_SUITE_P(Table, CPostalFileNameTable,
                         ::testing::Values(CPostalCase{"75001", "Cp75.dat"}, CPostalCase{"2a004", "Cp2A.dat"},
                                           CPostalCase{"L-1234", ""}, CPostalCase{"../etc", ""},
                                           CPostalCase{"/x", ""}, CPostalCase{"7", ""}, CPostalCase{"", ""},
                                           CPostalCase{" 75", ""}, CPostalCase{"é1", ""},
                                           CPostalCase{"ß1", ""}, CPostalCase{"7\\", ""}));

TEST(OpenCPostalFile, MissingFileIsSilent)
{
    TTestEnv env;
    TMessageRecorder boxes;
    // A missing file and an empty name both fail without any message box, unlike a missing
    // Fetes.dat.
    EXPECT_FALSE(OpenCPostalFile(env.Decl(), env.Decl().PrgdatDir + QStringLiteral("CpZZ.dat")));
    EXPECT_FALSE(OpenCPostalFile(env.Decl(), QString()));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST(OpenCPostalFile, OpensForReadingOnly)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("Cp75.dat");
    ASSERT_TRUE(WriteFileBytes(path, CPostalRecord("75001", QStringLiteral("Paris"))));
    TMessageRecorder boxes;
    ASSERT_TRUE(OpenCPostalFile(env.Decl(), path));
    TDataCPostal rec;
    ASSERT_TRUE(env.Decl().CPostalFile.Read(0, rec));
    EXPECT_EQ(rec.Ville, u"Paris");
    // Write fails because the file was opened for reading only.
    EXPECT_FALSE(env.Decl().CPostalFile.Write(0, rec));
    CloseCPostalFile(env.Decl());
    EXPECT_FALSE(env.Decl().CPostalFile.IsOpen());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST(OpenCPostalFile, UnreadableFileIsReported)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("Cp75.dat");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(40, '\0')));
    // The hook makes the platform opener refuse this path, so a file that exists still cannot be
    // opened, and ShowError reports the path.
    platform::TScopedHook refuse(platform::FileOpener(), RefuseToOpen(path));
    TMessageRecorder boxes;
    EXPECT_FALSE(OpenCPostalFile(env.Decl(), path));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowError");
    EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("Impossible d'ouvrir le fichier ") + path);
}
