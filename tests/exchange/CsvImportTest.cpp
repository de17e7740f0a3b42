/*
 * Covers the import path from CSV records into the contact book. BuildImportPreview and
 * BuildImportRows turn records into rows of target-and-value pairs, using a list of field matches
 * and option flags. GetData builds a TDataPerso from a row, and AppendDataPerso writes it with its
 * date entries. ImportRows runs the whole import against a TListeNoms name list and reports
 * progress through a callback. TBookWorld supplies the UDeclar state, reached through w.d(), that
 * holds the contact, date and name-day files. A final round trip exports a book and imports the
 * file into an empty one.
 */
#include "exchange/CsvImport.h"
#include "ExchangeFixture.h"
#include "exchange/CsvColumns.h"
#include "exchange/CsvExport.h"
#include "shared/Cp1252.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/NumTel.h"

#include <gtest/gtest.h>

namespace {

// The file's columns onto the targets of the same position.
TFieldMatches InOrder(const QStringList& names)
{
    TFieldMatches matches;
    // Column i of the file maps to target i, so three names give the matches (0,"Nom",0), (1,…,1)
    // and (2,…,2). Names past CsvColumnCount get no match.
    for (int i = 0; i < std::min<int>(static_cast<int>(names.size()), CsvColumnCount); ++i)
        matches.push_back({i, names[i], i});
    return matches;
}

std::vector<TCsvRecord> Records(const char* text)
{
    // The format is detected from the first line only, then applied to the whole text.
    return SplitCsvRecords(QString::fromUtf8(text), DetectCsvFormat(FirstLine(QString::fromUtf8(text))));
}

TImportRow Row(std::initializer_list<std::pair<int, const char*>> values)
{
    TImportRow row;
    // Pairs are kept in the given order, as (target, value), with the value decoded from UTF-8.
    for (const auto& [target, value] : values)
        row.Values.emplace_back(target, QString::fromUtf8(value));
    return row;
}

TDataPerso Built(TBookWorld& w, const TImportRow& row)
{
    TDataPerso rec;
    // A failing GetData is reported, but the record is still returned so the test can go on.
    EXPECT_TRUE(GetData(w.d(), row, rec));
    return rec;
}

// ---- Preview -------------------------------------------------------------------------

TEST(ImportPreview, TextAndCount)
{
    TBookWorld w;
    // The first data row is kept, with " Paris " unmapped. ";Lyon;" has neither name nor first
    // name and is refused. "Martin;;" is kept with an empty first name, which leaves two rows.
    const auto records = Records("Nom;Ville;Prénom\r\nDupont; Paris ;Jean\r\n;Lyon;\r\nMartin;;\r\n");
    TFieldMatches matches = {{0, QStringLiteral("Nom"), ccNom}, {2, QStringLiteral("Prénom"), ccPrenom}};
    // The trailing 0 sets no options.
    const TImportPreview preview = BuildImportPreview(w.d(), records, matches, 0);
    // First comes a heading and one "source -> target" line per match. Then, for each kept row,
    // each matched value is shown as "target: value", closed by a dashed line.
    EXPECT_EQ(preview.Lines(),
              (QStringList{
                  QStringLiteral("   Correspondance entre le champ importé et le Champ de Kestrova"),
                  QStringLiteral(" "),
                  QStringLiteral("  Nom -> Nom"),
                  QStringLiteral("  Prénom -> Prénom"),
                  QStringLiteral("              --------------"),
                  QStringLiteral(" "),
                  QStringLiteral("  Aperçu de la valeur du champ importé"),
                  QStringLiteral(" "),
                  QStringLiteral("  Nom: Dupont"),
                  QStringLiteral("  Prénom: Jean"),
                  QStringLiteral("              --------------"),
                  QStringLiteral("  Nom: Martin"),
                  QStringLiteral("  Prénom: "),
                  QStringLiteral("              --------------"),
              }));
    ASSERT_EQ(preview.Rows.size(), 2u);
    // Values holds (target, value) pairs in match order, so the name comes first.
    EXPECT_EQ(preview.Rows[1].Values[0], (std::pair{int(ccNom), QStringLiteral("Martin")}));
}

TEST(ImportPreview, AFileWithoutDataLinesShowsTheMappingOnly)
{
    TBookWorld w;
    const TImportPreview preview =
        BuildImportPreview(w.d(), Records("Nom;Prénom\r\n"), InOrder({"Nom", "Prénom"}), 0);
    // Only the heading, a blank and the two mapping lines: with no rows, even the dashed line and
    // the preview heading are left out.
    EXPECT_EQ(preview.Lines().size(), 4);
    EXPECT_TRUE(preview.Rows.empty());
}

TEST(ImportPreview, ValuesStayOnOneLine)
{
    TBookWorld w;
    const auto records = Records("Nom;Adresse1\r\nDupont;\"12 rue Haute\r\n\tBâtiment B\"\r\n");
    const TFieldMatches matches = {{0, QStringLiteral("Nom"), ccNom},
                                   {1, QStringLiteral("Adresse1"), ccAdresse1}};
    const TImportPreview preview = BuildImportPreview(w.d(), records, matches, 0);
    // The CR, LF and tab between the two parts of the address show as a single space.
    EXPECT_TRUE(preview.Lines().contains(QStringLiteral("  Adresse1: 12 rue Haute Bâtiment B")));
}

TEST(ImportPreview, OptionsRefuseRowsWithAnEmptyValue)
{
    const struct
    {
        int Option;
        // Each option flag is paired with the target whose value it requires.
        int Target;
    } cases[] = {{ioFirstName, ccPrenom}, {ioAdress, ccAdresse1}, {ioPhone, ccTel1}, {ioGsm, ccMobile}};
    // Every row has a name; the second lacks the option's value (blanks only).
    const auto records = Records("Nom;Prénom;Adresse1;Tel1;Mobile\r\n"
                                 "A;a;1 rue;01;06\r\n"
                                 "B; ; ; ; \r\n");
    const TFieldMatches matches = {{0, QStringLiteral("Nom"), ccNom},
                                   {1, QStringLiteral("Prénom"), ccPrenom},
                                   {2, QStringLiteral("Adresse1"), ccAdresse1},
                                   {3, QStringLiteral("Tel1"), ccTel1},
                                   {4, QStringLiteral("Mobile"), ccMobile}};
    TBookWorld w;
    EXPECT_EQ(BuildImportPreview(w.d(), records, matches, 0).Rows.size(), 2u);
    for (const auto& c : cases) {
        // Each option refuses row B, whose value for that option's target is blanks only.
        EXPECT_EQ(BuildImportPreview(w.d(), records, matches, c.Option).Rows.size(), 1u) << c.Option;
        // Without the target in the mapping the option refuses nothing.
        TFieldMatches without;
        for (const TFieldMatch& m : matches) {
            if (m.Target != c.Target) without.push_back(m);
        }
        EXPECT_EQ(BuildImportPreview(w.d(), records, without, c.Option).Rows.size(), 2u) << c.Option;
    }
    // A row without name and first name is always refused.
    EXPECT_EQ(BuildImportPreview(w.d(), Records("Nom;Prénom\r\n ; \r\n"), InOrder({"Nom", "Prénom"}), 0)
                  .Rows.size(),
              0u);
}

TEST(ImportPreview, PersonsAlreadyInTheBookOrEarlierInTheFile)
{
    TBookWorld w;
    w.Add(Person("Dupré", "Jean-Marc"));
    TDataPerso removed = Person("Petit", "Léa");
    removed.NumFiche = FicheEnlevee;
    w.Add(removed);
    const auto records = Records("Nom;Prénom\r\n"
                                 "DUPRE;jean marc\r\n" // in the book, accents, case and hyphen aside
                                 "Petit;Léa\r\n"       // only removed from the book
                                 "Martin;Paul\r\n"
                                 "martin;PAUL\r\n"); // the row before
    const TFieldMatches matches = InOrder({"Nom", "Prénom"});
    // With no options, all four rows are kept.
    EXPECT_EQ(BuildImportPreview(w.d(), records, matches, 0).Rows.size(), 4u);
    // With ioExist, the DUPRE row and the second martin row are refused, leaving Petit and Martin
    // in file order.
    const TImportPreview preview = BuildImportPreview(w.d(), records, matches, ioExist);
    ASSERT_EQ(preview.Rows.size(), 2u);
    EXPECT_EQ(preview.Rows[0].Values[0].second, u"Petit");
    EXPECT_EQ(preview.Rows[1].Values[0].second, u"Martin");
}

TEST(ImportRows, BuiltWithoutThePreviewAreThePreviewsRows)
{
    TBookWorld w;
    w.Add(Person("Dupré", "Jean-Marc"));
    const auto records = Records("Nom;Prénom;Tel1\r\n"
                                 "DUPRE;jean marc;01\r\n"
                                 "Martin;;02\r\n"
                                 " ; ;03\r\n"
                                 "Petit;Léa;\r\n");
    const TFieldMatches matches = InOrder({"Nom", "Prénom", "Tel1"});
    // The combinations include no option, single flags and two flags joined with a bitwise or.
    for (const int options : {0, int(ioExist), int(ioFirstName), int(ioPhone | ioExist)}) {
        const std::vector<TImportRow> rows = BuildImportRows(w.d(), records, matches, options);
        const TImportPreview preview = BuildImportPreview(w.d(), records, matches, options);
        ASSERT_EQ(rows.size(), preview.Rows.size()) << options;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].Values, preview.Rows[i].Values) << options << " row " << i;
    }
}

TEST(ImportPreview, ALongNameIsFoundInTheBookAsItIsStored)
{
    TBookWorld w;
    // Both names longer than their field: the book holds them cut.
    w.Add(Person("DE LA ROCHEFOUCAULD-LIANCOURT", "François-Alexandre-Frédéric"));
    // The book cuts the name to 25 characters, so the first row only matches when it is compared
    // with the stored, cut form.
    ASSERT_EQ(w.Contact(0).Nom.size(), 25);
    const auto records = Records("Nom;Prénom\r\n"
                                 "de La Rochefoucauld-Liancourt;François-Alexandre-Frédéric\r\n"
                                 "De La Rochefoucauld;François\r\n");
    const TImportPreview preview = BuildImportPreview(w.d(), records, InOrder({"Nom", "Prénom"}), ioExist);
    ASSERT_EQ(preview.Rows.size(), 1u);
    // The shorter "De La Rochefoucauld;François" row differs from the stored contact and is kept;
    // Values[1] holds its first name.
    EXPECT_EQ(preview.Rows[0].Values[1].second, u"François");
}

// ---- Building a contact --------------------------------------------------------------------

TEST(GetData, ValuesAreTrimmedAndCutToTheirField)
{
    TBookWorld w;
    w.d().AlarmBirthDay = 3;
    w.Add(Person("X", "Y"));
    // Thirty N's between blanks are trimmed and cut to 25, and "75001 PARIS" is cut to its first
    // seven characters. Tabs are trimmed from Poste, and the web address fits and stays whole.
    TDataPerso rec = Built(w, Row({{ccNom, "  NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN  "},
                                   {ccCodePostal, "75001 PARIS"},
                                   {ccWeb, "http://exemple.fr:8080/a"},
                                   {ccPoste, "\t12\t"}}));
    EXPECT_EQ(rec.Nom, QString(25, u'N'));
    EXPECT_EQ(rec.CodePostal, u"75001 P");
    EXPECT_EQ(rec.Web, u"http://exemple.fr:8080/a");
    EXPECT_EQ(rec.Poste, u"12");
    // NumFiche is one past the single contact in the book, AlarmeAniv copies AlarmBirthDay, and
    // NumRecAniv is -1 because no entry is written yet.
    EXPECT_EQ(rec.NumFiche, 2);
    EXPECT_EQ(rec.AlarmeAniv, 3);
    EXPECT_EQ(rec.NumRecAniv, -1);
    EXPECT_FALSE(rec.Prive);
    TDataPerso untouched;
    // A row with no values makes GetData return false.
    EXPECT_FALSE(GetData(w.d(), TImportRow{}, untouched));
}

TEST(GetData, DatesAsTyped)
{
    const struct
    {
        const char* Text;
        NumDate Code;
        quint16 Annee;
    } cases[] = {
        {"5/3", 5, 0},           {"05/03/1975", 5, 1975}, {"5/3/75", 5, 1975},  {"5/3/23", 5, 2023},
        {"5/3/24", 5, 1924},     {"12.3.11", 12, 2011},   {"31/04/1990", 0, 0}, {"29/02", 366, 0},
        {"1/1/2000", 307, 2000}, {"n/a", 0, 0},           {"", 0, 0},
    };
    TBookWorld w; // today 15 June 2024
    // Days and months are separated by '/' or '.'. A two-digit year below the current one (24)
    // goes to the 2000s, while 24 and above go to the 1900s. A date that does not exist, or text
    // that is not a date, gives code 0 and year 0.
    for (const auto& c : cases) {
        const TDataPerso rec = Built(w, Row({{ccNom, "X"}, {ccDateAniv, c.Text}, {ccDateFete, c.Text}}));
        EXPECT_EQ(rec.DateAniv, c.Code) << c.Text;
        EXPECT_EQ(rec.Annee, c.Annee) << c.Text;
        EXPECT_EQ(rec.DateFete, c.Code) << c.Text;
    }
}

TEST(GetData, FormatOptions)
{
    TBookWorld w;
    w.d().OptFormatName = true;
    w.d().OptFormatFirstName = true;
    w.d().OptFormatTel = true;
    w.d().LandCountry = QStringLiteral("France");
    // With all three options on, the name is uppercased, accent included, each hyphenated part of
    // the first name is capitalised, and the phone number is formatted for LandCountry.
    const TDataPerso rec =
        Built(w, Row({{ccNom, "d'Estrée"}, {ccPrenom, "jean-marc"}, {ccTel1, "0123456789"}}));
    EXPECT_EQ(rec.Nom, u"D'ESTRÉE");
    EXPECT_EQ(rec.Prenom, u"Jean-Marc");
    EXPECT_EQ(rec.Tel1, FormatNumTel(QStringLiteral("0123456789"), QStringLiteral("France")));
    EXPECT_NE(rec.Tel1, u"0123456789");
}

// ---- Writing a contact ---------------------------------------------------------------------

TEST(AppendDataPerso, EntriesInOrderAndTheNameDayFromTheFirstName)
{
    TBookWorld w;
    // Writes the name-day file with first names and their codes; JEAN maps to 116.
    w.WriteFetes({{"PAUL", 120}, {"JEAN", 116}});
    w.d().AlarmBirthDay = 5;
    w.d().AlarmSaintsDay = 2;
    w.d().AlarmOther = 7;
    w.Add(Person("Autre", "Personne"));
    {
        TDataBirthDay existing;
        // This entry takes slot 0 of the date file, so the new contact's entries start at slot 1.
        existing.NumFiche = 1;
        existing.NumDate = 100;
        ASSERT_TRUE(w.d().BirthDayFile.Append(existing));
    }
    // The name-day file must be open while AppendDataPerso runs, so the first name can be looked
    // up, and is closed afterwards.
    ASSERT_TRUE(OpenFetesFile(w.d()));
    TDataPerso rec = Built(
        w, Row({{ccNom, "Dupont"}, {ccPrenom, "Jean"}, {ccDateAniv, "5/3/1975"}, {ccDateAutre, "1/1"}}));
    QString error;
    ASSERT_TRUE(AppendDataPerso(w.d(), rec, true, error));
    CloseFetesFile(w.d());

    ASSERT_EQ(w.Contacts(), 2);
    const TDataPerso stored = w.Contact(1);
    EXPECT_EQ(stored.NumFiche, 2);
    // No name day was given in the row, so JEAN's code comes from the name-day file.
    EXPECT_EQ(stored.DateFete, 116);
    EXPECT_EQ(stored.NumRecAniv, 1);
    EXPECT_EQ(stored.NumRecFete, 2);
    EXPECT_EQ(stored.NumRecAutre, 3);
    ASSERT_EQ(w.Entries(), 4);
    const struct
    {
        NumDate Code;
        quint8 Lead;
        const char* Description;
    } expected[] = {{5, 5, "#Anniversaire"}, {116, 2, "#Fête"}, {307, 7, ""}};
    for (int i = 0; i < 3; ++i) {
        // i + 1 skips the entry that was already there.
        const TDataBirthDay e = w.Entry(i + 1);
        EXPECT_EQ(e.NumFiche, 2) << i;
        EXPECT_EQ(e.NumDate, expected[i].Code) << i;
        EXPECT_EQ(e.Alarme, expected[i].Lead) << i;
        EXPECT_EQ(e.Description, QString::fromUtf8(expected[i].Description)) << i;
        EXPECT_TRUE(e.Show) << i;
    }
}

TEST(AppendDataPerso, AGivenNameDayIsKeptAndNoDatesWriteNoEntries)
{
    TBookWorld w;
    w.WriteFetes({{"JEAN", 116}});
    ASSERT_TRUE(OpenFetesFile(w.d()));
    TDataPerso rec = Built(w, Row({{ccNom, "Dupont"}, {ccPrenom, "Jean"}, {ccDateFete, "24/6"}}));
    QString error;
    ASSERT_TRUE(AppendDataPerso(w.d(), rec, true, error));
    TDataPerso plain = Built(w, Row({{ccNom, "Martin"}, {ccPrenom, "Zoé"}}));
    ASSERT_TRUE(AppendDataPerso(w.d(), plain, true, error));
    CloseFetesFile(w.d());
    EXPECT_EQ(w.Contact(0).DateFete, 116); // 24 June
    // The only entry is Dupont's name day; Martin has no dates, and Zoé is not in the name-day
    // file, so no entry is written for him.
    ASSERT_EQ(w.Entries(), 1);
    EXPECT_EQ(w.Contact(1).NumRecFete, -1);
}

TEST(AppendDataPerso, AContactThatCannotBeWrittenLeavesNoEntryBehind)
{
    TBookWorld w;
    w.Add(Person("Autre", "Personne"));
    // Reopening the contact file read-only makes writing the contact fail after its date entries
    // have been appended.
    w.d().PersoFile.Close();
    ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
    TDataPerso rec = Built(w, Row({{ccNom, "Dupont"}, {ccDateAniv, "5/3"}, {ccDateAutre, "1/1"}}));
    QString error;
    EXPECT_FALSE(AppendDataPerso(w.d(), rec, false, error));
    // The error text is the path of the file that could not be written.
    EXPECT_EQ(error, w.d().PersoFileName);
    EXPECT_EQ(w.Contacts(), 1);
    EXPECT_EQ(w.Entries(), 0); // the entries it appended are cut off again
}

// ---- The whole import ----------------------------------------------------------------------

TEST(ImportRows, ContactsAndTheirItemsInTheNameList)
{
    TBookWorld w;
    TListeNoms list;
    list.Add(MakeNameItem(QStringLiteral("Legrand"), QStringLiteral("Eve"), {}, {}, 1));
    w.Add(Person("Legrand", "Eve"));
    const std::vector<TImportRow> rows = {Row({{ccNom, "Martin"}, {ccPrenom, "Paul"}, {ccTel1, "01"}}),
                                          Row({{ccNom, "Dupont"}, {ccMobile, "06"}})};
    int progress = 0;
    // The callback receives the number of rows done so far; its last value is the row count.
    const TImportResult result = ImportRows(w.d(), rows, false, list, [&](int done) { progress = done; });
    EXPECT_EQ(result.Imported, 2);
    EXPECT_FALSE(result.LimitReached);
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(w.Contacts(), 3);
    ASSERT_EQ(list.Count(), 3);
    // Dupont is placed before the existing Legrand item, and Martin after it, so items go in by
    // name rather than at the end. Each item carries its contact's record number: 3 for Dupont and
    // 2 for Martin.
    EXPECT_EQ(list.Item(0),
              MakeNameItem(QStringLiteral("Dupont"), QString(), QString(), QStringLiteral("06"), 3));
    EXPECT_EQ(list.Item(2), MakeNameItem(QStringLiteral("Martin"), QStringLiteral("Paul"),
                                         QStringLiteral("01"), QString(), 2));
}

TEST(ImportRows, BytesWithoutACharacterAreKeptAndC0ControlsCleaned)
{
    // "Lef\x81vre" as a Mac file writes it: the five bytes Windows-1252
    // leaves without a character are stored as they came; DEL too.
    TBookWorld w;
    const QString path = w.env.TempDir() + QStringLiteral("mac.csv");
    // The literal is split, and the 'e' written as \x65, so that the letters after \x01 and \x1F
    // are not read as more hex digits of those escapes.
    ASSERT_TRUE(WriteFileBytes(path, "Nom;Ville\r\nLef\x81vre;\x8D\x8F\x90\x9D\x7F\x01"
                                     "Ca\x02\x1F\x65n\r\n"));
    TCsvFile file;
    QString error;
    ASSERT_EQ(LoadCsvFile(path, file, error), TLoadResult::Loaded);
    const auto records = file.Records();
    TListeNoms list;
    const TFieldMatches matches = {{0, QStringLiteral("Nom"), ccNom}, {1, QStringLiteral("Ville"), ccVille}};
    const auto rows = BuildImportRows(w.d(), records, matches, 0);
    ASSERT_EQ(ImportRows(w.d(), rows, false, list).Imported, 1);
    const TDataPerso got = w.Contact(0);
    EXPECT_EQ(cp1252::Encode(got.Nom), QByteArray("Lef\x81vre"));
    // The three C0 controls vanish without leaving a space, while DEL and the bytes with no
    // character stay.
    EXPECT_EQ(cp1252::Encode(got.Ville), QByteArray("\x8D\x8F\x90\x9D\x7F\x43\x61\x65n"));
}

TEST(ImportRows, AMissingNameDayFileStillWritesTheOtherDates)
{
    TBookWorld w;
    TListeNoms list;
    // No name-day file exists, so only name-day lookups can be missing.
    ASSERT_FALSE(QFile::exists(w.d().FetesFileName));
    const TImportResult result = ImportRows(
        w.d(), {Row({{ccNom, "Dupont"}, {ccPrenom, "Jean"}, {ccDateAniv, "5/3"}, {ccDateAutre, "1/1"}})},
        false, list);
    EXPECT_EQ(result.Imported, 1);
    EXPECT_EQ(w.Entries(), 2);
    // The birthday and the other date take slots 0 and 1, and the name day gets no entry.
    EXPECT_EQ(w.Contact(0).NumRecAniv, 0);
    EXPECT_EQ(w.Contact(0).NumRecFete, -1);
    EXPECT_EQ(w.Contact(0).NumRecAutre, 1);
}

TEST(ImportRows, FailuresAreCountedAndTheFirstOneKept)
{
    TBookWorld w;
    w.d().PersoFile.Close();
    ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
    TListeNoms list;
    const TImportResult result =
        ImportRows(w.d(), {Row({{ccNom, "A"}, {ccDateAniv, "1/1"}}), Row({{ccNom, "B"}})}, false, list);
    EXPECT_EQ(result.Imported, 0);
    EXPECT_EQ(result.Failed, 2);
    EXPECT_EQ(result.FirstError, w.d().PersoFileName);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(w.Entries(), 0);
}

TEST(ImportRows, AfterAFailedContactTheNextOnesGoAfterWhatItLeft)
{
    TBookWorld w;
    w.Add(Person("Legrand", "Eve"));
    TListeNoms list;
    const std::vector<TImportRow> rows = {Row({{ccNom, "A"}, {ccDateAniv, "1/1"}}),
                                          Row({{ccNom, "B"}, {ccDateAniv, "2/2"}, {ccDateAutre, "3/3"}}),
                                          Row({{ccNom, "C"}, {ccDateAniv, "4/4"}})};
    // The contact file cannot be written while the second row is imported.
    const auto reopen = [&](bool readOnly) {
        UDeclar& d = w.d();
        d.PersoFile.Close();
        ASSERT_TRUE(readOnly ? d.PersoFile.OpenReadOnly(d.PersoFileName)
                             : d.PersoFile.OpenOrCreate(d.PersoFileName));
    };
    // The callback runs after each row. After the first it makes B fail, and after the second it
    // restores writing for C.
    const TImportResult result = ImportRows(w.d(), rows, false, list, [&](int done) {
        if (done == 1) reopen(true);
        if (done == 2) reopen(false);
    });
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Failed, 1);
    ASSERT_EQ(w.Contacts(), 3);
    ASSERT_EQ(w.Entries(), 2); // A's and C's: B's two were cut off again
    const TDataPerso a = w.Contact(1);
    const TDataPerso c = w.Contact(2);
    EXPECT_EQ(a.Nom, u"A");
    EXPECT_EQ(a.NumFiche, 2);
    EXPECT_EQ(a.NumRecAniv, 0);
    EXPECT_EQ(c.Nom, u"C");
    // C takes record 3 right after A, and its entry follows A's at slot 1, because B's entries
    // were removed.
    EXPECT_EQ(c.NumFiche, 3);
    EXPECT_EQ(c.NumRecAniv, 1);
    EXPECT_EQ(w.Entry(0).NumFiche, 2);
    EXPECT_EQ(w.Entry(1).NumFiche, 3);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ImportRows, StopsAtTheRecordLimit)
{
    TBookWorld w;
    // The contact file one short of the limit, written in one go.
    const QByteArray one = Person("Plein", "X").encode();
    QByteArray all;
    // The buffer is sized for all the copies at once.
    all.reserve(one.size() * (UDeclar::MaxRecords - 1));
    for (int i = 0; i < UDeclar::MaxRecords - 1; ++i)
        all += one;
    ASSERT_TRUE(w.d().PersoFile.WriteRawRange(0, all));
    TListeNoms list;
    const TImportResult result =
        ImportRows(w.d(), {Row({{ccNom, "A"}}), Row({{ccNom, "B"}}), Row({{ccNom, "C"}})}, false, list);
    // A fills the last free record, and B and C are left out with LimitReached set.
    EXPECT_EQ(result.Imported, 1);
    EXPECT_TRUE(result.LimitReached);
    EXPECT_EQ(w.Contacts(), UDeclar::MaxRecords);
    EXPECT_EQ(w.Contact(UDeclar::MaxRecords - 1).Nom, u"A");
}

// ---- Round trip ----------------------------------------------------------------------------

TEST(RoundTrip, AnExportedBookImportsToTheSameContacts)
{
    TBookWorld book;
    // The export writes dates with '.', which the import reads as it reads '/'.
    book.d().UserFormatSettings.DateSeparator = QLatin1Char('.');
    TDataPerso a = Person("Dupré", "Anne-Sophie");
    a.Adresse1 = QStringLiteral("12, rue des Lilas");
    // The quotes and semicolon test quoting on export; on import the semicolon comes back as a
    // comma, as the check below expects.
    a.Adresse2 = QStringLiteral("\"Les Pins\"; bâtiment B");
    a.CodePostal = QStringLiteral("75001");
    a.Ville = QStringLiteral("Paris");
    a.Pays = QStringLiteral("France");
    a.Tel1 = QStringLiteral("01 23 45 67 89");
    a.Tel2 = QStringLiteral("01 98 76 54 32");
    a.Mobile = QStringLiteral("06 11 22 33 44");
    a.TelPro = QStringLiteral("01 40 00 00 00");
    a.Poste = QStringLiteral("412");
    a.Fax = QStringLiteral("01 40 00 00 01");
    a.eMail = QStringLiteral("anne@exemple.fr");
    a.Web = QStringLiteral("https://exemple.fr/?a=1&b=2");
    a.DateAniv = 5;
    a.Annee = 1975;
    a.DateFete = 307;
    a.DateAutre = 366;
    book.Add(a);
    TDataPerso b = Person("O'Neil", " Seán ");
    b.DateAniv = 200;
    b.Ville = QStringLiteral("Cork\tcentre");
    book.Add(b);
    // A contact with only a first name is exported and must still be imported, since a row is
    // refused only when both names are blank.
    TDataPerso c = Person("", "Solo");
    book.Add(c);
    const QString path = book.env.TempDir() + QStringLiteral("book.csv");
    QString error;
    // Every column is ticked for export.
    TExportTicks all{};
    all.fill(true);
    ASSERT_TRUE(WriteExportFile(book.d(), path, all, error));

    TBookWorld empty;
    TCsvFile file;
    ASSERT_EQ(LoadCsvFile(path, file, error), TLoadResult::Loaded);
    const auto records = file.Records();
    const QStringList names = SplitHeader(records[0], file.Format);
    // The header must equal CsvColumnNames, which is what lets InOrder map each column onto its
    // own target.
    ASSERT_EQ(names, CsvColumnNames());
    const TImportPreview preview = BuildImportPreview(empty.d(), records, InOrder(names), 0);
    TListeNoms list;
    ASSERT_EQ(ImportRows(empty.d(), preview.Rows, false, list).Imported, 3);

    // The import trims the first name and turns the tab in the city into a space, so the expected
    // record is changed to match.
    b.Prenom = QStringLiteral("Seán");
    b.Ville = QStringLiteral("Cork centre");
    const TDataPerso expected[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const TDataPerso got = empty.Contact(i);
        for (int column = 0; column < CsvColumnCount; ++column) {
            // CsvTextField gives a null pointer for columns that are not text, such as dates,
            // which are compared separately below.
            if (const QString* field = CsvTextField(expected[i], column)) {
                EXPECT_EQ(*CsvTextField(got, column), field->trimmed().replace(u';', u','))
                    << i << " " << column;
            }
        }
        EXPECT_EQ(got.Annee, expected[i].Annee) << i;
        EXPECT_EQ(got.DateAniv, expected[i].DateAniv) << i;
        EXPECT_EQ(got.DateFete, expected[i].DateFete) << i;
        EXPECT_EQ(got.DateAutre, expected[i].DateAutre) << i;
    }
}

} // namespace
