// The generated data roots: the same arguments give the same bytes, the date
// index agrees with the contacts the way the programs keep it, name days come
// from the calendar as the contact card finds them, and the memos are ones
// the memo entry window and the roll-forward could have written.
#include "TestEnv.h"

#include "DataGenerator.h"
#include "shared/FilePerso.h"
#include "shared/IniFile.h"
#include "shared/TypedFile.h"
#include "shared/UtilDate.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace k5bench;

namespace {

// Every file below Root, by its path relative to Root.
std::map<QString, QByteArray> FilesBelow(const QString& root)
{
    // Keys are relative paths, so two roots written to different folders can be compared file by
    // file under the same names.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = ReadFileBytes(path);
    }
    return files;
}

template <class T> std::vector<T> ReadRecords(const QString& path)
{
    // A file that will not open gives an empty vector, so a missing file shows up as a wrong
    // record count rather than a crash.
    TFileOf<T> file;
    return file.OpenReadOnly(path) ? file.ReadAll() : std::vector<T>{};
}

TGeneratorOptions Options(qint32 contacts, qint32 memos)
{
    // Only the two counts are set. Seed, Today and PrgdatDir keep their defaults.
    TGeneratorOptions options;
    options.Contacts = contacts;
    options.Memos = memos;
    return options;
}

// A Prgdat folder holding only a name-day file made of these entries.
QString FixturePrgdat(const TTestEnv& env, const std::vector<TDataFete>& entries)
{
    // The encoded entries are concatenated with nothing between them, in the order given, into
    // Prgdat/Fetes.dat under the test's temporary folder.
    const QString dir = env.TempDir() + QStringLiteral("Prgdat/");
    QByteArray bytes;
    for (const TDataFete& e : entries)
        bytes += e.encode();
    WriteFileBytes(dir + QStringLiteral("Fetes.dat"), bytes);
    return dir;
}

TDataFete Fete(const char16_t* name, NumDate day)
{
    TDataFete e;
    e.Prenom = QString::fromUtf16(name);
    e.NumDate = day;
    return e;
}

} // namespace

// ---- Determinism --------------------------------------------------------------

TEST(DataGenerator, SameArgumentsGiveTheSameBytes)
{
    TTestEnv env;
    const TGeneratorOptions options = Options(300, 200);
    QString error;
    ASSERT_TRUE(WriteDataRoot(options, env.TempDir() + QStringLiteral("a"), error)) << qPrintable(error);
    ASSERT_TRUE(WriteDataRoot(options, env.TempDir() + QStringLiteral("b"), error)) << qPrintable(error);

    const auto a = FilesBelow(env.TempDir() + QStringLiteral("a"));
    const auto b = FilesBelow(env.TempDir() + QStringLiteral("b"));
    // Comparing the counts first means b.at below only throws if a name differs, not if a file is
    // missing.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a)
        EXPECT_EQ(bytes, b.at(name)) << qPrintable(name);
    for (const char* name : {"Kestrova.ini", "Persodat/Filepers.fic", "Persodat/Birthday.fic",
                             "Persodat/Memo.fic", "Persodat/Fetes.dat"})
        EXPECT_TRUE(a.count(QString::fromLatin1(name))) << name;
    // The record files have no header: 300 contacts take exactly 300 × TDataPerso::Size bytes, and
    // 200 memos take 200 × TDataRdv::Size.
    EXPECT_EQ(a.at(QStringLiteral("Persodat/Filepers.fic")).size(), 300 * TDataPerso::Size);
    EXPECT_EQ(a.at(QStringLiteral("Persodat/Memo.fic")).size(), 200 * TDataRdv::Size);
}

TEST(DataGenerator, TheSeedChangesTheDataAndEachFileHasItsOwnStream)
{
    // An unopened TNameDays gives no name days, so these runs need no Fetes.dat.
    TNameDays noNameDays; // never opened: no name day
    TGeneratorOptions options = Options(200, 200);
    const TGeneratedData base = GenerateData(options, noNameDays);

    options.Seed = 2;
    const TGeneratedData otherSeed = GenerateData(options, noNameDays);
    EXPECT_NE(FileImage(base.Contacts), FileImage(otherSeed.Contacts));
    EXPECT_NE(FileImage(base.Memos), FileImage(otherSeed.Memos));

    // More memos leave the contacts alone, and the reverse.
    options = Options(200, 500);
    const TGeneratedData moreMemos = GenerateData(options, noNameDays);
    EXPECT_EQ(FileImage(base.Contacts), FileImage(moreMemos.Contacts));
    EXPECT_EQ(FileImage(base.BirthDays), FileImage(moreMemos.BirthDays));
    options = Options(50, 200);
    const TGeneratedData fewerContacts = GenerateData(options, noNameDays);
    EXPECT_EQ(FileImage(base.Memos), FileImage(fewerContacts.Memos));
}

TEST(DataGenerator, TodayMovesTheMemosOnly)
{
    TNameDays noNameDays; // never opened: no name day
    TGeneratorOptions options = Options(100, 300);
    const TGeneratedData base = GenerateData(options, noNameDays);
    // Moving Today by 40 days must shift the memo dates, while the contacts stay byte for byte the
    // same.
    options.Today = options.Today.addDays(40);
    const TGeneratedData later = GenerateData(options, noNameDays);
    EXPECT_NE(FileImage(base.Memos), FileImage(later.Memos));
    EXPECT_EQ(FileImage(base.Contacts), FileImage(later.Contacts)); // same year: same years of birth
}

// ---- Contacts and their date index ---------------------------------------------

class GeneratedBook : public ::testing::Test
{
protected:
    // One 3000-contact, 3000-memo root is generated once for the whole suite, and every
    // GeneratedBook test reads the same three record vectors.
    static void SetUpTestSuite()
    {
        s_env = new TTestEnv;
        QString error;
        s_root = s_env->TempDir() + QStringLiteral("root/");
        ASSERT_TRUE(WriteDataRoot(Options(3000, 3000), s_root, error)) << qPrintable(error);
        s_contacts = ReadRecords<TDataPerso>(s_root + QStringLiteral("Persodat/Filepers.fic"));
        s_entries = ReadRecords<TDataBirthDay>(s_root + QStringLiteral("Persodat/Birthday.fic"));
        s_memos = ReadRecords<TDataRdv>(s_root + QStringLiteral("Persodat/Memo.fic"));
    }
    // Frees the environment created in SetUpTestSuite and resets the pointer.
    static void TearDownTestSuite()
    {
        delete s_env;
        s_env = nullptr;
    }

    static TTestEnv* s_env;
    static QString s_root;
    static std::vector<TDataPerso> s_contacts;
    static std::vector<TDataBirthDay> s_entries;
    static std::vector<TDataRdv> s_memos;
};

TTestEnv* GeneratedBook::s_env = nullptr;
QString GeneratedBook::s_root;
std::vector<TDataPerso> GeneratedBook::s_contacts;
std::vector<TDataBirthDay> GeneratedBook::s_entries;
std::vector<TDataRdv> GeneratedBook::s_memos;

TEST_F(GeneratedBook, EveryDateIndexReferencePointsAtAnEntryOfItsContact)
{
    ASSERT_EQ(s_contacts.size(), 3000u);
    std::multiset<qint32> referenced;
    for (std::size_t i = 0; i < s_contacts.size(); ++i) {
        const TDataPerso& p = s_contacts[i];
        // Positions are 1-based: a live contact's NumFiche must equal its place in the file.
        // Removed contacts instead hold FicheEnlevee or FicheSupprimee.
        const qint32 position = static_cast<qint32>(i) + 1;
        const bool live = p.NumFiche > 0;
        if (live)
            EXPECT_EQ(p.NumFiche, position);
        else
            EXPECT_TRUE(p.NumFiche == FicheEnlevee || p.NumFiche == FicheSupprimee) << p.NumFiche;

        // Each contact has three date slots, each with its index into Birthday.fic, its date, its
        // lead and the label its entry must carry. The third slot is labelled with the contact's
        // own Description.
        const struct
        {
            qint32 index;
            NumDate date;
            quint8 lead;
            QString label;
        } dates[] = {{p.NumRecAniv, p.DateAniv, p.AlarmeAniv, QStringLiteral("#Anniversaire")},
                     {p.NumRecFete, p.DateFete, p.AlarmeFete, QStringLiteral("#Fête")},
                     {p.NumRecAutre, p.DateAutre, p.AlarmeAutre, p.Description}};
        for (const auto& d : dates) {
            EXPECT_LE(d.lead, 10);
            // An index of -1 means the slot has no entry, and then the date must be 0.
            if (d.index == -1) {
                // The card gives every date it saves an entry.
                EXPECT_EQ(d.date, 0) << "contact " << position;
                continue;
            }
            ASSERT_GE(d.index, 0);
            ASSERT_LT(d.index, static_cast<qint32>(s_entries.size()));
            referenced.insert(d.index);
            const TDataBirthDay& e = s_entries[static_cast<std::size_t>(d.index)];
            // An entry's NumFiche points back to its contact's position, even when that contact
            // was removed.
            EXPECT_EQ(e.NumFiche, position);
            EXPECT_EQ(e.Description, d.label);
            if (!live) {
                // Removal clears the entries in place.
                EXPECT_EQ(e.NumDate, 0);
                EXPECT_EQ(e.Alarme, 0);
                EXPECT_FALSE(e.Show);
            } else if (d.date == 0) {
                // A cleared date keeps its slot, empty and disarmed.
                EXPECT_EQ(e.NumDate, 0);
                EXPECT_FALSE(e.Show);
            } else {
                EXPECT_EQ(e.NumDate, d.date);
                EXPECT_EQ(e.Alarme, d.lead);
            }
        }
    }
    // Each entry belongs to exactly one date of one contact.
    EXPECT_EQ(referenced.size(), s_entries.size());
    EXPECT_EQ(std::set<qint32>(referenced.begin(), referenced.end()).size(), s_entries.size());
}

TEST_F(GeneratedBook, HoldsTheCasesTheProgramsMeet)
{
    // Each counter must end above zero, so the generated book covers every case the tally looks
    // for.
    int removed = 0, discarded = 0, privates = 0, leapDays = 0, clearedSlots = 0, dismissed = 0,
        outOfOrder = 0;
    for (const TDataPerso& p : s_contacts) {
        removed += p.NumFiche == FicheEnlevee;
        discarded += p.NumFiche == FicheSupprimee;
        privates += p.Prive;
        // A birthday on day 366 must have a leap year whenever its year is set.
        if (p.DateAniv == 366) {
            ++leapDays;
            if (p.Annee != 0) {
                EXPECT_TRUE(QDate::isLeapYear(p.Annee)) << p.Annee;
            }
        }
        // A cleared slot is a live contact whose third date has an entry but a date of 0.
        if (p.NumFiche > 0 && p.NumRecAutre >= 0 && p.DateAutre == 0) ++clearedSlots;
        // A date added on a later visit lies after the entries of later contacts.
        if (p.NumRecAniv >= 0 && p.NumRecFete >= 0 && p.NumRecFete != p.NumRecAniv + 1) ++outOfOrder;
    }
    for (const TDataBirthDay& e : s_entries)
        dismissed += e.NumDate != 0 && !e.Show;
    EXPECT_GT(removed, 0);
    EXPECT_GT(discarded, 0);
    EXPECT_GT(privates, 0);
    EXPECT_GT(leapDays, 0);
    EXPECT_GT(clearedSlots, 0);
    EXPECT_GT(dismissed, 0);
    EXPECT_GT(outOfOrder, 0);
    // The live contacts keep most of the file.
    EXPECT_GT(static_cast<int>(s_contacts.size()) - removed - discarded, 2700);
}

TEST_F(GeneratedBook, NameDaysAreThoseTheCardFindsInTheShippedCalendar)
{
    TTestEnv env;
    UDeclar& decl = env.Decl();
    // GetFeteDayMonth looks names up in decl.FetesFile, so it is pointed at the generated root's
    // copy of the calendar.
    ASSERT_TRUE(decl.FetesFile.OpenReadOnly(s_root + QStringLiteral("Persodat/Fetes.dat")));
    int withNameDay = 0;
    for (const TDataPerso& p : s_contacts) {
        if (p.DateFete == 0) continue;
        ++withNameDay;
        quint16 day = 0;
        quint16 month = 0;
        // Each contact's name day must equal what the card's own lookup gives for its first name,
        // converted back to a NumDate.
        GetFeteDayMonth(decl, 0, p.Prenom, day, month);
        EXPECT_EQ(p.DateFete, DayMonthToNumDate(day, month)) << qPrintable(p.Prenom);
    }
    EXPECT_GT(withNameDay, 1000);
}

TEST_F(GeneratedBook, SettingsAreThoseOfAFrenchUserWithTheDefaults)
{
    const TIniFile ini(s_root + QStringLiteral("Kestrova.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Land"), QStringLiteral("Country"), QString()),
              QStringLiteral("France"));
    // The hex colour is compared as a stored integer and not interpreted here.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Alarm"), QStringLiteral("Saint's Day"), -1), 5);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("BackColor"), -1), 0xB14438);
    EXPECT_EQ(ini.ReadString(QStringLiteral("OnDesk"), QStringLiteral("Title"), QString()),
              QStringLiteral("Memo de Kestrova"));
    // [WWW] Url is never written by the programs.
    EXPECT_EQ(ini.ReadString(QStringLiteral("WWW"), QStringLiteral("Url"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(GeneratedBook, DefaultFilesAreCopiedFromPrgdat)
{
    EXPECT_EQ(ReadFileBytes(s_root + QStringLiteral("Persodat/Fetes.dat")),
              ReadFileBytes(DefaultPrgdatDir() + QStringLiteral("Fetes.dat")));
    // The .cfg file is only required in the root when Prgdat ships one.
    if (QFileInfo::exists(DefaultPrgdatDir() + QStringLiteral("Kestrova.cfg"))) {
        EXPECT_TRUE(QFileInfo::exists(s_root + QStringLiteral("Persodat/Kestrova.cfg")));
    }
}

// ---- Memos ----------------------------------------------------------------------

TEST_F(GeneratedBook, MemosAreThoseTheEntryWindowAndTheRollForwardWrite)
{
    ASSERT_EQ(s_memos.size(), 3000u);
    // Memo dates are compared as numbers against DefaultToday, converted the same way.
    const double today = FromQDate(DefaultToday());
    std::set<int> codes;
    int expired = 0, pendingOneOffs = 0, endOfMonth = 0, sameDay = 0, toRoll = 0, hidden = 0;
    for (const TDataRdv& r : s_memos) {
        ASSERT_LE(r.Periodicite, prUnique);
        codes.insert(r.Periodicite);
        // Monthly covers the codes from prMensuel through prAnnuel. Only these may carry EndMonth
        // or IsSameDay.
        const bool monthly = r.Periodicite >= prMensuel && r.Periodicite <= prAnnuel;
        EXPECT_EQ(r.Valide, 1);
        EXPECT_LE(r.Delai, 10);
        EXPECT_GE(r.Day, 1);
        EXPECT_LE(r.Day, 7);
        EXPECT_FALSE(r.Libelle.isEmpty());
        EXPECT_LE(r.Libelle.size(), 180);
        if (r.EndMonth) {
            ++endOfMonth;
            EXPECT_TRUE(monthly);
            EXPECT_TRUE(IsEndOfMonth(r.DateRef));
        }
        if (r.IsSameDay) {
            ++sameDay;
            EXPECT_TRUE(monthly && !r.EndMonth);
        }
        // DateRdv must be exactly what MoveToSameDay derives from DateRef and Day, as the entry
        // window would store it.
        EXPECT_EQ(r.DateRdv, MoveToSameDay(r.IsSameDay, r.Day, r.DateRef));
        // One-off memos are counted as expired or pending by their DateRef. Repeating memos whose
        // next date has already passed are counted as ones the roll-forward must move.
        if (r.Periodicite == prUnique)
            (r.DateRef < today ? expired : pendingOneOffs)++;
        else if (r.DateRdv < today)
            ++toRoll;
        hidden += !r.Show;
    }
    // Eight distinct codes, all at or below prUnique, must appear among the 3000 memos.
    EXPECT_EQ(codes.size(), 8u);
    EXPECT_GT(expired, 0);
    EXPECT_GT(pendingOneOffs, 0);
    EXPECT_GT(endOfMonth, 0);
    EXPECT_GT(sameDay, 0);
    EXPECT_GT(toRoll, 0);
    EXPECT_GT(hidden, 0);
}

// ---- Name days --------------------------------------------------------------------

TEST(DataGenerator, NameDaysComeFromThePrgdatCalendar)
{
    TTestEnv env;
    TGeneratorOptions options = Options(2000, 0);
    // Deleted entries are skipped, and "Marie-Claire" is found as MARIE CLAIRE.
    options.PrgdatDir = FixturePrgdat(
        env, {Fete(u"?MARIE", 4), Fete(u"MARIE", 5), Fete(u"JEAN", 6), Fete(u"MARIE CLAIRE", 7)});
    QString error;
    ASSERT_TRUE(WriteDataRoot(options, env.TempDir() + QStringLiteral("root"), error)) << qPrintable(error);
    const auto contacts =
        ReadRecords<TDataPerso>(env.TempDir() + QStringLiteral("root/Persodat/Filepers.fic"));
    ASSERT_EQ(contacts.size(), 2000u);
    const std::map<QString, NumDate> expected = {
        {QStringLiteral("Marie"), 5}, {QStringLiteral("Jean"), 6}, {QStringLiteral("Marie-Claire"), 7}};
    std::set<QString> seen;
    for (const TDataPerso& p : contacts) {
        const auto it = expected.find(p.Prenom);
        // Any first name not in the calendar gets no name day. Each listed name must appear at
        // least once with its date.
        if (it == expected.end()) {
            EXPECT_EQ(p.DateFete, 0) << qPrintable(p.Prenom);
        } else if (p.DateFete != 0) {
            EXPECT_EQ(p.DateFete, it->second) << qPrintable(p.Prenom);
            seen.insert(p.Prenom);
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
    // With zero memos, Memo.fic exists but is empty.
    EXPECT_TRUE(ReadFileBytes(env.TempDir() + QStringLiteral("root/Persodat/Memo.fic")).isEmpty());
}

TEST(DataGenerator, FailsWithoutANameDayFile)
{
    TTestEnv env;
    TGeneratorOptions options = Options(10, 10);
    options.PrgdatDir = env.TempDir() + QStringLiteral("nowhere/");
    QString error;
    // A missing Fetes.dat makes the whole write fail. The error names the file, and no contact
    // file is written.
    EXPECT_FALSE(WriteDataRoot(options, env.TempDir() + QStringLiteral("root"), error));
    EXPECT_TRUE(error.contains(QLatin1String("Fetes.dat"))) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(env.TempDir() + QStringLiteral("root/Persodat/Filepers.fic")));
}

// ---- The command-line program -----------------------------------------------------

TEST(GenerateDataProgram, WritesTheDataRootItIsAskedFor)
{
    TTestEnv env;
    const QString out = env.TempDir() + QStringLiteral("cli");
    QProcess run;
    // The program is given counts, an output folder, a seed and a leap-day date for today.
    run.start(QStringLiteral(K5_BENCH_DIR "k5_gendata"),
              {QStringLiteral("--contacts"), QStringLiteral("25"), QStringLiteral("--memos"),
               QStringLiteral("7"), QStringLiteral("--out"), out, QStringLiteral("--seed"),
               QStringLiteral("9"), QStringLiteral("--today"), QStringLiteral("2024-02-29")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/Persodat/Filepers.fic")).size(), 25 * TDataPerso::Size);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/Persodat/Memo.fic")).size(), 7 * TDataRdv::Size);

    // The same data through the library.
    TGeneratorOptions options = Options(25, 7);
    options.Seed = 9;
    options.Today = QDate(2024, 2, 29);
    QString error;
    ASSERT_TRUE(WriteDataRoot(options, env.TempDir() + QStringLiteral("lib"), error));
    // The same seed and today through WriteDataRoot must give the same memo bytes as the program.
    EXPECT_EQ(ReadFileBytes(out + QStringLiteral("/Persodat/Memo.fic")),
              ReadFileBytes(env.TempDir() + QStringLiteral("lib/Persodat/Memo.fic")));
}

TEST(GenerateDataProgram, RefusesBadArguments)
{
    TTestEnv env;
    // The cases are: no output folder, a negative count, a day that does not exist, and an unknown
    // option.
    const QStringList cases[] = {
        {QStringLiteral("--contacts"), QStringLiteral("10"), QStringLiteral("--memos"),
         QStringLiteral("10")}, // no --out
        {QStringLiteral("--contacts"), QStringLiteral("-3"), QStringLiteral("--memos"), QStringLiteral("1"),
         QStringLiteral("--out"), env.TempDir()},
        {QStringLiteral("--contacts"), QStringLiteral("1"), QStringLiteral("--memos"), QStringLiteral("1"),
         QStringLiteral("--out"), env.TempDir(), QStringLiteral("--today"), QStringLiteral("2024-02-30")},
        {QStringLiteral("--size"), QStringLiteral("1")},
    };
    for (const QStringList& args : cases) {
        QProcess run;
        run.start(QStringLiteral(K5_BENCH_DIR "k5_gendata"), args);
        ASSERT_TRUE(run.waitForFinished(30000));
        // Each bad argument set makes the program exit with 2.
        EXPECT_EQ(run.exitCode(), 2) << qPrintable(args.join(QLatin1Char(' ')));
    }
    // No case may create Persodat in the temporary folder, including the cases that point --out
    // there.
    EXPECT_FALSE(QFileInfo::exists(env.TempDir() + QStringLiteral("Persodat")));
}
