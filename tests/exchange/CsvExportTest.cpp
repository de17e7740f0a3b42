/*
 * Tests the CSV export: the header columns that ticks produce, and the exact file bytes (semicolon
 * separator, CRLF, one byte per character, field cleaning and quoting). It also covers date text,
 * which contacts are exported, numbered free file names, CSV name checks, and writes that fail.
 * Each test builds a TBookWorld, adds contacts and compares the bytes from BuildExportFile or the
 * file written by WriteExportFile.
 */
#include "exchange/CsvExport.h"
#include "ExchangeFixture.h"
#include "FileSizeLimit.h"
#include "StepFailure.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Ticks are indexed by field number and every other field stays off. For example, Only({0, 14})
// gives the columns Nom and Date anniversaire.
TExportTicks Only(std::initializer_list<int> fields)
{
    TExportTicks ticks{};
    for (const int field : fields)
        ticks[static_cast<std::size_t>(field)] = true;
    return ticks;
}

// All 17 ticks give 18 columns, because Poste comes with the office phone and has no tick of its
// own.
TExportTicks All()
{
    TExportTicks ticks{};
    ticks.fill(true);
    return ticks;
}

// The file the export writes for the book, as bytes.
QByteArray ExportBytes(TBookWorld& w, const TExportTicks& ticks)
{
    QByteArray bytes;
    QString error;
    // A failure shows the error text, but the bytes are still returned for comparison.
    EXPECT_TRUE(BuildExportFile(w.d(), ticks, bytes, error)) << error.toStdString();
    return bytes;
}

// ---- Header --------------------------------------------------------------------------

TEST(ExportHeader, DefaultAndAllTicked)
{
    // The default ticks cover every field except the three dates.
    EXPECT_EQ(
        ExportHeader(DefaultExportTicks()),
        QStringLiteral("Nom;Prénom;Adresse1;Adresse2;Code postal;Ville;Pays;Téléphone Primaire;"
                       "Téléphone Secondaire;Téléphone mobile;Téléphone bureau;Poste;Fax;Adresse e-mail;"
                       "Site Web"));
    EXPECT_EQ(
        ExportHeader(All()),
        QStringLiteral("Nom;Prénom;Adresse1;Adresse2;Code postal;Ville;Pays;Téléphone Primaire;"
                       "Téléphone Secondaire;Téléphone mobile;Téléphone bureau;Poste;Fax;Adresse e-mail;"
                       "Site Web;Date anniversaire;Fête;Autre date"));
}

TEST(ExportHeader, OfficePhoneBringsItsExtension)
{
    TBookWorld w;
    TDataPerso rec = Person("Martin", "Paul");
    rec.TelPro = QStringLiteral("01 23 45 67 89");
    rec.Poste = QStringLiteral("412");
    w.Add(rec);
    // Ticking only the office phone writes two columns, its number and its Poste.
    EXPECT_EQ(ExportBytes(w, Only({0, ExportFieldTelPro})),
              QByteArray("Nom;T\xE9l\xE9phone bureau;Poste\r\nMartin;01 23 45 67 89;412\r\n"));
}

// ---- Bytes ---------------------------------------------------------------------------

TEST(ExportFile, BytesAsASpreadsheetReadsThem)
{
    TBookWorld w;
    TDataPerso rec = Person("Dupré", "Anne;Marie");
    rec.Adresse1 = QStringLiteral("12 rue des Lilas\r\n\tBâtiment B\x01");
    rec.Adresse2 = QStringLiteral("\"Les Pins\" bis");
    // The bytes Windows-1252 leaves without a character are written as stored.
    rec.Ville = QStringLiteral("Caf\u0081\u20AC\u008D\u008F\u0090\u009D\u007F");
    rec.DateAniv = 5; // 5 March
    rec.Annee = 1975;
    w.Add(rec);
    // A ';' inside a field becomes ','. CR, LF and tab become a single space and \x01 is dropped.
    // A field holding a quote is wrapped in quotes with each quote doubled. Date code 5 with year
    // 1975 gives 05/03/1975.
    EXPECT_EQ(ExportBytes(w, Only({0, 1, 2, 3, 5, 14})),
              QByteArray("Nom;Pr\xE9nom;Adresse1;Adresse2;Ville;Date anniversaire\r\n"
                         "Dupr\xE9;Anne,Marie;12 rue des Lilas B\xE2timent B;\"\"\"Les Pins\"\" "
                         "bis\";Caf\x81\x80\x8D\x8F\x90\x9D\x7F;05/03/1975\r\n"));
}

TEST(ExportFile, NoFieldTickedGivesEmptyLines)
{
    TBookWorld w;
    w.Add(Person("A", "B"));
    w.Add(Person("C", "D"));
    // With nothing ticked, the header line and each contact line are empty: three CRLFs for two
    // contacts.
    EXPECT_EQ(ExportBytes(w, TExportTicks{}), QByteArray("\r\n\r\n\r\n"));
}

TEST(ExportFile, AnEmptyNameDayLeavesTwoSeparatorsSideBySide)
{
    TBookWorld w;
    TDataPerso rec = Person("Petit", "Léa");
    rec.DateAutre = 307; // 1 January
    w.Add(rec);
    // The empty Fête leaves ";;". Code 307 without a year gives 01/01.
    EXPECT_EQ(ExportBytes(w, Only({0, 14, 15, 16})),
              QByteArray("Nom;Date anniversaire;F\xEAte;Autre date\r\nPetit;;;01/01\r\n"));
}

// ---- Dates ---------------------------------------------------------------------------

struct TDateCase
{
    NumDate Code;
    quint16 Annee;
    char Separator;
    const char* Expected;
};

class DateToSDateTable : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(DateToSDateTable, Text)
{
    const TDateCase& c = GetParam();
    EXPECT_EQ(DateToSDate(c.Code, c.Annee, QLatin1Char(c.Separator)), QString::fromLatin1(c.Expected));
}

// These cases count days from 5 → 5 March and 306 → 31 December through 307 → 1 January up to 366
// → 29 February. Year 0 adds no year, and codes 0 and 367 give empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateToSDateTable,
    ::testing::Values(TDateCase{5, 0, '/', "05/03"}, TDateCase{5, 1975, '/', "05/03/1975"},
                      TDateCase{5, 1975, '.', "05.03.1975"}, TDateCase{307, 0, '.', "01.01"},
                      TDateCase{366, 2000, '/', "29/02/2000"}, TDateCase{306, 0, '-', "31-12"},
                      TDateCase{0, 1975, '/', ""}, TDateCase{367, 0, '/', ""}));

TEST(ExportFile, DatesTakeTheUsersSeparatorButNeverASemicolon)
{
    for (const auto& [user, expected] :
         {std::pair{'.', "05.03.1975;01.01"}, std::pair{';', "05/03/1975;01/01"}}) {
        TBookWorld w;
        w.d().UserFormatSettings.DateSeparator = QLatin1Char(user);
        TDataPerso rec = Person("X", "Y");
        rec.DateAniv = 5;
        rec.Annee = 1975;
        rec.DateFete = 307;
        w.Add(rec);
        EXPECT_EQ(ExportBytes(w, Only({14, 15})),
                  QByteArray("Date anniversaire;F\xEAte\r\n") + expected + "\r\n")
            << user;
    }
}

// ---- Which contacts --------------------------------------------------------------------

TEST(ExportFile, RemovedContactsNeverAndPrivateOnesOnlyWhileUnlocked)
{
    TBookWorld w;
    w.Add(Person("Vivant", "A"));
    TDataPerso removed = Person("Enleve", "B");
    removed.NumFiche = FicheEnlevee;
    w.Add(removed);
    TDataPerso discarded = Person("Supprime", "C");
    discarded.NumFiche = FicheSupprimee;
    w.Add(discarded);
    TDataPerso secret = Person("Prive", "D");
    secret.Prive = true;
    w.Add(secret);

    w.d().PrivateAccess = false;
    // The removed and discarded contacts never appear. The private one appears only while
    // PrivateAccess is true.
    EXPECT_EQ(ExportBytes(w, Only({0})), QByteArray("Nom\r\nVivant\r\n"));
    w.d().PrivateAccess = true;
    EXPECT_EQ(ExportBytes(w, Only({0})), QByteArray("Nom\r\nVivant\r\nPrive\r\n"));
}

// ---- File names ----------------------------------------------------------------------

TEST(ExportFileName, TheFirstFreeNumberedVariant)
{
    TBookWorld w;
    const QString folder = w.env.TempDir();
    const QString name = DefaultExportFileName();
    // A free name is returned unchanged. When the base name and its "1" variant exist, the number
    // 2 goes before ".csv".
    EXPECT_EQ(GetNonExistFileName(folder, name), name);
    ASSERT_TRUE(WriteFileBytes(folder + name, "x"));
    ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("Carnet adresses kestrova1.csv"), "x"));
    EXPECT_EQ(GetNonExistFileName(folder, name), QStringLiteral("Carnet adresses kestrova2.csv"));
}

TEST(ExportFileName, ACsvExtensionInAnyCaseInAnExistingFolder)
{
    TBookWorld w;
    const QString folder = w.env.TempDir();
    for (const char* name : {"a.csv", "a.CSV", "a.Csv", "a.b.csv"})
        EXPECT_TRUE(ExistFileCsv(folder + QLatin1String(name))) << name;
    for (const char* name : {"a.txt", "a.csv.txt", "a", "absent/a.csv", "a.csv/"})
        EXPECT_FALSE(ExistFileCsv(folder + QLatin1String(name))) << name;
}

// ---- Writing -------------------------------------------------------------------------

TEST(ExportFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    TBookWorld w;
    for (int i = 0; i < 200; ++i)
        w.Add(Person("Durand", "Jean-Christophe"));
    const QString path = w.env.TempDir() + QStringLiteral("export.csv");
    const QByteArray old = "Nom\r\nAncien\r\n";
    ASSERT_TRUE(WriteFileBytes(path, old));
    QString error;
    {
        // Two hundred contacts with every field ticked go past the 1024-byte limit, so the write
        // fails. The old file stays byte for byte, an error is set and no other file is left in
        // the folder.
        TFileSizeLimit limit(1024);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(WriteExportFile(w.d(), path, All(), error));
    }
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(w.env.TempDir()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});

    {
        // A failing flush has the same outcome.
        const TFlushFailure flush(0);
        EXPECT_FALSE(WriteExportFile(w.d(), path, All(), error));
    }
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(QDir(w.env.TempDir()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});

    // Once nothing blocks the write, it replaces the old contents.
    ASSERT_TRUE(WriteExportFile(w.d(), path, Only({0}), error));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("Nom\r\nDurand\r\n"));
}

TEST(ExportFile, AContactFileThatCannotBeReadWritesNothing)
{
    TBookWorld w;
    // With the contact file closed, reading fails and no export file is created.
    w.d().PersoFile.Close();
    const QString path = w.env.TempDir() + QStringLiteral("export.csv");
    QString error;
    EXPECT_FALSE(WriteExportFile(w.d(), path, All(), error));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
