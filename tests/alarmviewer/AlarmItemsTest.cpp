// The alarm window's lists without the window: items, order, dismissals
// written back and the day's lines for the desktop.
#include "alarmviewer/AlarmItems.h"

#include "alarmviewer/logon/UFilMe.h"
#include "shared/UtilFil4.h"

#include "AlarmFixture.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <limits>

using namespace birthitem;

using namespace alarmfixture;

namespace {

class AlarmLists : public ::testing::Test
{
protected:
    // The French settings put the day captions in French, as the expected items spell them.
    AlarmLists() { d().UserFormatSettings = French(); }
    UDeclar& d() { return env.Decl(); }
    QString BirthPath() { return d().PersodatDir + QStringLiteral("Birthday.fic"); }
    QString MemoPath() { return d().PersodatDir + QStringLiteral("Memo.fic"); }

    // An ASSERT failing here only leaves Open. It stops the calling test only when wrapped in
    // ASSERT_NO_FATAL_FAILURE, as the callers of BothDatesDismissed do.
    void Open(const QByteArray& contacts, const QByteArray& entries, const QByteArray& memos = {})
    {
        ASSERT_TRUE(WriteFileBytes(d().PersodatDir + QStringLiteral("Filepers.fic"), contacts));
        ASSERT_TRUE(WriteFileBytes(BirthPath(), entries));
        ASSERT_TRUE(WriteFileBytes(MemoPath(), memos));
        ASSERT_TRUE(OpenPersoFile(d()));
        ASSERT_TRUE(OpenBirthDayFile(d()));
        ASSERT_TRUE(OpenMemoFile(d()));
    }
    // Jean Dupont's birthday (14 March, today) and name day (15 March)
    // listed and both ticked "Ne plus afficher".
    void BothDatesDismissed(std::vector<TBirthAlarm>& list)
    {
        d().Clock.SetToday(QDate(2025, 3, 14));
        Open(Contacts({Contact(1, "Dupont", "Jean")}), Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday),
                                                               DateEntryImage(1, Code(15, 3), 3, kFete)}));
        // true says the contact file is open; a later test shows that with false no item can be
        // named.
        list = ListBirthAlarms(d(), true, 0);
        ASSERT_EQ(list.size(), 2u);
        // Ticking sets the hidden flag inside the item text itself, which is what the save reads.
        for (TBirthAlarm& a : list)
            a.Item = WithHiddenFlag(a.Item, true);
    }
    QStringList Items(const std::vector<TBirthAlarm>& list)
    {
        QStringList items;
        for (const TBirthAlarm& a : list)
            items << a.Item;
        return items;
    }

    TTestEnv env;
};

} // namespace

// ---- Birth items ---------------------------------------------------------------

TEST_F(AlarmLists, BirthItemsHoldTheirElevenFieldsInDateOrderWithJanuaryAfterDecember)
{
    d().Clock.SetToday(QDate(2024, 12, 30));
    Open(Contacts({Contact(1, "Dupont", "Jean", 1990, Code(2, 1), " jean@exemple.fr "),
                   Contact(2, "Martin", "Anne"), Contact(3, "Durand", "Paul", 0, 0, "   ")}),
         Concat({DateEntryImage(1, Code(2, 1), 5, kBirthday), DateEntryImage(2, Code(31, 12), 1, kFete),
                 DateEntryImage(3, Code(30, 12), 0, "Mariage"),
                 DateEntryImage(1, Code(20, 6), 3, kBirthday)}));

    const QStringList items = Items(ListBirthAlarms(d(), true, 0));

    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], QStringLiteral("20241230\nAUJOURD'HUI\nMariage\nDurand\nPaul\n3\n2\n0\n0\n0\n0\n"));
    EXPECT_EQ(items[1], QStringLiteral("20241231\nDEMAIN\n#Fête\nMartin\nAnne\n2\n1\n0\n0\n0\n0\n"));
    EXPECT_EQ(items[2],
              QStringLiteral("20250102\nLe jeudi, 2 janvier\n#Anniversaire\nDupont\nJean\n1\n0\n1990\n") +
                  QString::number(Code(2, 1)) + QStringLiteral("\n1\n0\n"));
    EXPECT_EQ(GetJour(items[2]), QStringLiteral("Le jeudi, 2 janvier"));
    EXPECT_EQ(GetNumFiche(items[2]), 1);
    EXPECT_EQ(GetNumRec(items[0]), 2);
    EXPECT_EQ(GetAnnee(items[2]), 1990);
    EXPECT_TRUE(ShowMemo(items[0]));
}

// Entries naming contact 5, which does not exist, contact 0 and the smallest qint32 are dropped,
// leaving only the entry for contact 1.
TEST_F(AlarmLists, AnEntryWhoseContactCannotBeReadGivesNoItem)
{
    d().Clock.SetToday(QDate(2025, 3, 14));
    Open(Contacts({Contact(1, "Dupont", "Jean")}),
         Concat({DateEntryImage(5, Code(14, 3), 0, kBirthday), DateEntryImage(0, Code(14, 3), 0, kBirthday),
                 DateEntryImage(std::numeric_limits<qint32>::min(), Code(14, 3), 0, kBirthday),
                 DateEntryImage(1, Code(14, 3), 0, kBirthday)}));

    const QStringList items = Items(ListBirthAlarms(d(), true, 0));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(GetNom(items[0]), QStringLiteral("Dupont"));
    // Without the contact file nothing can be named: no item at all.
    EXPECT_TRUE(ListBirthAlarms(d(), false, 0).empty());
}

// A leading '#' is dropped from the label. Only #Anniversaire and #Fête have their own kinds; any
// other text, including the empty one, is kind 2.
TEST(AlarmItemKinds, DescriptionsGiveKindAndLabel)
{
    struct Case
    {
        const char* description;
        quint8 kind;
        const char* label;
    } cases[] = {{"#Anniversaire", 0, "Anniversaire"},
                 {"#Fête", 1, "Fête"},
                 {"Mariage", 2, "Mariage"},
                 {"#Autre", 2, "Autre"},
                 {"", 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(GetDescription(QString::fromUtf8(c.description)), c.kind);
        EXPECT_EQ(DescriptionLabel(QString::fromUtf8(c.description)), QString::fromUtf8(c.label));
    }
}

// The age is the one reached at the next birthday: on 30 December 2024, a 2 January 1990 birthday
// gives 2025 - 1990 = 35. Ages 0 and 1 take "an", a zero year gives nothing, and 29 February 1999
// is not a date while 2000 gives 25.
TEST(AlarmItemAge, CaptionOfTheAgeReachedAtThisBirthday)
{
    struct Case
    {
        QDate today;
        int year, month, day;
        bool brackets;
        const char* expected;
    } cases[] = {
        {QDate(2024, 3, 10), 2024, 3, 12, false, "0 an"},
        {QDate(2024, 3, 10), 2023, 3, 12, false, "1 an"},
        {QDate(2025, 3, 14), 1990, 3, 14, false, "35 ans"}, // the birthday itself is still to come
        {QDate(2025, 3, 14), 1990, 3, 16, true, "(35 ans)"},
        {QDate(2024, 12, 30), 1990, 1, 2, false, "35 ans"}, // next January's birthday
        {QDate(2025, 3, 14), 0, 3, 14, false, ""},          // no year
        {QDate(2025, 2, 27), 1999, 2, 29, false, ""},       // 29 February of a common year
        {QDate(2025, 2, 27), 2000, 2, 29, false, "25 ans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TClock clock;
        clock.SetToday(c.today);
        // A hand-made item whose only varying lines are the birth year, in line eight, and the
        // date code, in line nine.
        const QString item = QStringLiteral("x\nx\n#Anniversaire\nN\nP\n1\n0\n") + QString::number(c.year) +
                             QLatin1Char('\n') + QString::number(Code(c.day, c.month)) +
                             QStringLiteral("\n0\n0\n");
        EXPECT_EQ(GetCaptionAge(clock, item, c.brackets), QString::fromUtf8(c.expected));
    }
}

TEST(AlarmItemTexts, TheDayLineOfTheWindow)
{
    const TFormatSettings fr = French();
    // The first of the month is written "1er"; other days stay plain numbers.
    EXPECT_EQ(DisplayDateText(fr, D(2024, 3, 1)), QStringLiteral("Nous sommes le vendredi 1er mars 2024"));
    EXPECT_EQ(DisplayDateText(fr, D(2025, 3, 14)), QStringLiteral("Nous sommes le vendredi 14 mars 2025"));
    EXPECT_EQ(DisplayDateText(fr, D(2025, 1, 11)), QStringLiteral("Nous sommes le samedi 11 janvier 2025"));
}

TEST(AlarmItemFlag, TheHiddenFlagIsTheCharacterBeforeTheLastLineFeed)
{
    // A memo item has six lines: sort key, date text, label, day number, record number and hidden
    // flag. Setting the flag changes only the last digit, and clearing it gives back the original
    // text.
    const QString item = QStringLiteral("250314\nvendredi 14 mars 2025\nDentiste\n45730\n3\n0\n");
    EXPECT_FALSE(IsHiddenItem(item));
    const QString hidden = WithHiddenFlag(item, true);
    EXPECT_EQ(hidden, QStringLiteral("250314\nvendredi 14 mars 2025\nDentiste\n45730\n3\n1\n"));
    EXPECT_TRUE(IsHiddenItem(hidden));
    EXPECT_FALSE(Show_Rdv(hidden));
    EXPECT_EQ(WithHiddenFlag(hidden, false), item);
    EXPECT_EQ(GetNumRecRdv(item), 3);
    // A record field that is not a number gives -1.
    EXPECT_EQ(GetNumRecRdv(QStringLiteral("a\nb\nc\nd\nx\n0\n")), -1);
}

// ---- Memo items ------------------------------------------------------------------

TEST_F(AlarmLists, MemoItemsListTheDueMemosByDateAndRollPeriodicOnesInMemoryOnly)
{
    // On 14 March, Dentiste on the 16th is within its 3 days and the weekly Piscine from the 7th
    // comes due today. Hier is past, Trop tôt is six days off and Caché has Show off. Items sort
    // by date and carry their record numbers, 4 and 0.
    d().Clock.SetToday(QDate(2025, 3, 14));
    const QByteArray weekly = Memo("Piscine", prHebdomadaire, D(2025, 3, 7), 0); // next: today
    Open({}, {},
         Concat({Memo("Dentiste", prUnique, D(2025, 3, 16), 3), Memo("Hier", prUnique, D(2025, 3, 13), 3),
                 Memo("Trop tôt", prUnique, D(2025, 3, 20), 3),
                 Memo("Caché", prUnique, D(2025, 3, 14), 0, false), weekly}));

    const std::vector<TRdvAlarm> list = ListRdvAlarms(d(), 0);

    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Item, QStringLiteral("250314\nvendredi 14 mars 2025\nPiscine\n") +
                                QString::number(DayNumberOf(D(2025, 3, 14))) + QStringLiteral("\n4\n0\n"));
    EXPECT_EQ(list[1].Item, QStringLiteral("250316\ndimanche 16 mars 2025\nDentiste\n") +
                                QString::number(DayNumberOf(D(2025, 3, 16))) + QStringLiteral("\n0\n0\n"));
    // The start writes what it moves; the list does not.
    EXPECT_EQ(ReadFileBytes(MemoPath()).mid(4 * 224), weekly);
    // From a later record on only.
    EXPECT_EQ(ListRdvAlarms(d(), 1).size(), 1u);
}

// ---- Dismissals ------------------------------------------------------------------

TEST_F(AlarmLists, OnlyTickedBirthItemsAreWrittenAndOnlyWhenTheEntryIsStillTheSameAndTheOthersAreTold)
{
    // Date entries are 52 bytes with the Show byte at offset 48. After the file changes, entry 0
    // is written with 0, entry 1 keeps 1 because it is unticked, entry 2 keeps 1 because its
    // contact changed, and entry 3, now past the end, is not appended.
    d().Clock.SetToday(QDate(2025, 3, 14));
    Open(Contacts({Contact(1, "Dupont", "Jean"), Contact(2, "Martin", "Anne")}),
         Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday), DateEntryImage(2, Code(14, 3), 0, kFete),
                 DateEntryImage(2, Code(15, 3), 2, "Mariage"), DateEntryImage(1, Code(16, 3), 2, kFete)}));
    std::vector<TBirthAlarm> list = ListBirthAlarms(d(), true, 0);
    ASSERT_EQ(list.size(), 4u);
    for (TBirthAlarm& a : list)
        a.Item = WithHiddenFlag(a.Item, GetNumRec(a.Item) != 1); // 1: ticked then unticked
    // The main program rewrote entry 2 meanwhile (another contact now), and
    // the index was shortened behind entry 3.
    QByteArray bytes = ReadFileBytes(BirthPath()).left(3 * 52);
    // The first four bytes of record 2 become 7 in little-endian order, so the entry no longer
    // matches the listed contact.
    bytes.replace(2 * 52, 4, QByteArray("\x07\x00\x00\x00", 4));
    // The open file is closed before it is replaced, then reopened so the save reads the new
    // bytes.
    d().BirthDayFile.Close();
    ASSERT_TRUE(WriteFileBytes(BirthPath(), bytes));
    ASSERT_TRUE(OpenBirthDayFile(d()));

    // The empty braces pass no memo items.
    const std::vector<TSaveFailure> failures = SaveAllChanges(d(), d().Clock, list, {});

    // Entries 2 and 3 are no longer Martin's wedding and Dupont's name day:
    // their dismissals are written nowhere, and said.
    ASSERT_EQ(failures.size(), 2u);
    // Failures come in list order, each named by its description and contact.
    EXPECT_EQ(failures[0].Reason, TSaveFailure::TReason::NotFound);
    EXPECT_EQ(failures[0].What, QStringLiteral("Mariage d'Anne Martin"));
    EXPECT_EQ(failures[1].Reason, TSaveFailure::TReason::NotFound);
    EXPECT_EQ(failures[1].What, QStringLiteral("Fête de Jean Dupont"));
    EXPECT_EQ(
        SaveFailureMessages(failures)[1],
        QStringLiteral("Le choix \"Ne plus afficher\" de « Fête de Jean Dupont » n'a pas été enregistré :\r"
                       "la fiche a été modifiée ou supprimée depuis l'ouverture de la fenêtre."));
    EXPECT_EQ(ShowByte(BirthPath(), 52, 0, 48), 0);
    EXPECT_EQ(ShowByte(BirthPath(), 52, 1, 48), 1);
    EXPECT_EQ(ShowByte(BirthPath(), 52, 2, 48), 1);
    EXPECT_EQ(ReadFileBytes(BirthPath()).size(), 3 * 52);
}

TEST_F(AlarmLists, ATickedMemoIsWrittenAsBroughtUpToDateAndAChangedOneIsLeftAlone)
{
    // Piscine, rolled from 7 to 14 March, is written with its new date and Show off, and Dentiste
    // gets Show off. Record 2 now holds Banque, so Garage is reported not found and Banque stays
    // as written.
    d().Clock.SetToday(QDate(2025, 3, 14));
    Open(
        {}, {},
        Concat({Memo("Piscine", prHebdomadaire, D(2025, 3, 7), 0),
                Memo("Dentiste", prUnique, D(2025, 3, 15), 2), Memo("Garage", prUnique, D(2025, 3, 15), 2)}));
    std::vector<TRdvAlarm> list = ListRdvAlarms(d(), 0);
    ASSERT_EQ(list.size(), 3u);
    for (TRdvAlarm& a : list)
        a.Item = WithHiddenFlag(a.Item, true);
    // The memo list was saved meanwhile: record 2 is another memo.
    QByteArray bytes = ReadFileBytes(MemoPath());
    // Replaces the whole third record, whose date and delay match Garage's, so only the label
    // tells the two memos apart.
    bytes.replace(2 * 224, 224, Memo("Banque", prUnique, D(2025, 3, 15), 2));
    d().MemoFile.Close();
    ASSERT_TRUE(WriteFileBytes(MemoPath(), bytes));
    ASSERT_TRUE(OpenMemoFile(d()));

    const std::vector<TSaveFailure> failures = SaveRdvChanges(d(), d().Clock, list);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Reason, TSaveFailure::TReason::NotFound);
    EXPECT_TRUE(failures[0].Memo);
    EXPECT_EQ(failures[0].What, QStringLiteral("Garage"));

    const QByteArray after = ReadFileBytes(MemoPath());
    QByteArray piscine = Memo("Piscine", prHebdomadaire, D(2025, 3, 14), 0, false);
    EXPECT_EQ(after.mid(0, 224), piscine);
    EXPECT_EQ(after.mid(224, 224), Memo("Dentiste", prUnique, D(2025, 3, 15), 2, false));
    EXPECT_EQ(after.mid(448, 224), Memo("Banque", prUnique, D(2025, 3, 15), 2));
}

TEST_F(AlarmLists, AWriteThatFailsIsReportedPerRecordAndTheOthersAreStillWritten)
{
    // Every write fails, yet each of the two dismissals is tried and reported on its own, with its
    // list index.
    std::vector<TBirthAlarm> list;
    ASSERT_NO_FATAL_FAILURE(BothDatesDismissed(list));
    // Opened for reading and writing, the file refuses every write.
    const TWriteFailure failure(0, TWriteFailure::TKind::Lost);

    const std::vector<TSaveFailure> failures = SaveAllChanges(d(), d().Clock, list, {});

    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].Index, 0);
    EXPECT_EQ(failures[1].Index, 1);
    EXPECT_EQ(failures[1].Reason, TSaveFailure::TReason::WriteFailed);
    const QString message = SaveFailureMessages(failures)[1];
    EXPECT_TRUE(message.contains(QStringLiteral("Birthday.fic")));
    // The second item is entry 1, shown counted from one as record 2.
    EXPECT_TRUE(message.contains(QStringLiteral("enregistrement 2")));
    EXPECT_TRUE(message.contains(QStringLiteral("« Fête de Jean Dupont »")));
}

TEST_F(AlarmLists, TheDismissalsOfAFileThatCanOnlyBeReadAreToldOnce)
{
    // The file is reopened under a hook that refuses writes in the user directory. The hook ends
    // at the braces, but the file stays marked. Both dismissals fail as ReadOnly and their
    // messages collapse into one line naming the file, which keeps its bytes.
    std::vector<TBirthAlarm> list;
    ASSERT_NO_FATAL_FAILURE(BothDatesDismissed(list));
    d().BirthDayFile.Close();
    {
        platform::TScopedHook refuse(platform::FileOpener(), RefuseToWriteIn(d().PersodatDir));
        ASSERT_TRUE(d().BirthDayFile.OpenExisting(BirthPath(), TWriteRefused::ReadOnly));
    }
    ASSERT_TRUE(d().BirthDayFile.WriteRefused());
    const QByteArray before = ReadFileBytes(BirthPath());

    const std::vector<TSaveFailure> failures = SaveAllChanges(d(), d().Clock, list, {});

    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].Reason, TSaveFailure::TReason::ReadOnly);
    EXPECT_EQ(SaveFailureMessages(failures),
              QStringList{QStringLiteral("Les choix \"Ne plus afficher\" n'ont pas pu être enregistrés :\r"
                                         "le fichier %1 ne peut pas être modifié.")
                              .arg(BirthPath())});
    EXPECT_EQ(ReadFileBytes(BirthPath()), before);
}

// ---- The desktop's lines -----------------------------------------------------------

TEST(AlarmDesktop, TheDaysLinesStopAtTheFirstItemOfAnotherDayAndSkipDismissedOnes)
{
    // Lines take today's items from the top of each list and stop at the first item of another
    // day. So Après on the 14th, after Noir on the 15th, and Loin, after Demain, are left out, and
    // hidden items are skipped. The first digit gives the kind, 3 for memos, and a birthday
    // without a year ends in a space.
    TClock clock;
    clock.SetToday(QDate(2025, 3, 14));
    const TFormatSettings fr = French();
    const auto birth = [&](const char* description, const char* nom, const char* prenom, quint16 year,
                           int day, bool hidden = false) {
        TDataBirthDay e;
        e.NumFiche = 1;
        e.NumDate = Code(day, 3);
        e.Description = QString::fromUtf8(description);
        const QString item = MakeBirthItem(clock, fr, e, 0, Contact(1, nom, prenom, year, Code(day, 3)));
        return WithHiddenFlag(item, hidden);
    };
    const QStringList births = {birth("#Anniversaire", "Dupont", "Jean", 1990, 14),
                                birth("#Anniversaire", "Petit", "Luc", 0, 14),
                                birth("#Fête", "Martin", "Anne", 0, 14, true),
                                birth("#Fête", "Blanc", "José", 0, 14),
                                birth("Mariage", "Durand", "Paul", 0, 14),
                                birth("#Fête", "Noir", "Léa", 0, 15),
                                birth("Mariage", "Après", "Tard", 0, 14)};
    const auto memo = [&](const char* text, int day, bool hidden = false) {
        TDataRdv r;
        r.DateRdv = D(2025, 3, day);
        r.Libelle = QString::fromUtf8(text);
        return WithHiddenFlag(MakeRdvItem(fr, r, 0), hidden);
    };
    const QStringList memos = {memo("Dentiste", 14), memo("Caché", 14, true), memo("Demain", 15),
                               memo("Loin", 14)};

    EXPECT_EQ(
        AlarmDesktopLines(clock, births, memos),
        QStringList({QStringLiteral("0Anniversaire de Jean Dupont (35 ans)"),
                     QStringLiteral("0Anniversaire de Luc Petit "), QStringLiteral("1Fête de José Blanc"),
                     QStringLiteral("2Mariage de Paul Durand"), QStringLiteral("3Dentiste")}));
    // Lists that start with another day's item give no line.
    EXPECT_TRUE(AlarmDesktopLines(clock, {births[5]}, {memos[2]}).isEmpty());
}

TEST(AlarmDesktop, DeIsElidedBeforeAFirstNameThatBeginsWithAVowelSound)
{
    // The cases put d' before É, the H of Hélène and the Y of Yves, and de before Yann, Heidi and
    // Jean.
    TClock clock;
    clock.SetToday(QDate(2025, 3, 14));
    const struct
    {
        const char* Description;
        const char* Prenom;
        const char* Line;
    } cases[] = {
        {"#Fête", "Émilie", "1Fête d'Émilie Roux"},
        {"#Anniversaire", "Hélène", "0Anniversaire d'Hélène Roux "},
        {"Mariage", "Yves", "2Mariage d'Yves Roux"},
        {"Mariage", "Yann", "2Mariage de Yann Roux"},
        {"Mariage", "Heidi", "2Mariage de Heidi Roux"},
        {"#Fête", "Jean", "1Fête de Jean Roux"},
        // Without a first name, the name follows as it did.
        {"#Fête", "", "1Fête de Roux"},
    };
    for (const auto& c : cases) {
        TDataBirthDay e;
        e.NumFiche = 1;
        e.NumDate = Code(14, 3);
        e.Description = QString::fromUtf8(c.Description);
        const QString item =
            MakeBirthItem(clock, French(), e, 0, Contact(1, "Roux", c.Prenom, 0, Code(14, 3)));
        EXPECT_EQ(AlarmDesktopLines(clock, {item}, {}), QStringList{QString::fromUtf8(c.Line)}) << c.Prenom;
    }
}

TEST(AlarmColours, SchemesGiveTheMemoListsEvenRowColour)
{
    // Schemes 0 to 5 give fixed colours, 6 returns the highlight passed in, and 7 gives the same
    // colour as 0.
    const TColor highlight = 0x123456;
    const std::pair<quint8, TColor> cases[] = {{0, 0xFFD0D1}, {1, 0xFAE6E6}, {2, 0xCBE6F3},  {3, 0x96CDC3},
                                               {4, 0xE9DBDA}, {5, 0xBCDECF}, {6, highlight}, {7, 0xFFD0D1}};
    for (const auto& [scheme, colour] : cases)
        EXPECT_EQ(ViewerGridSelColor(scheme, highlight), colour) << int(scheme);
}
