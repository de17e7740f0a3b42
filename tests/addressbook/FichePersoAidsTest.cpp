// The contact card's entry aids through its real widgets and keys: the date
// boxes, the year and age, the town look-up, the formatting of first names
// and phones, the name-day look-up, the photo chooser, Enter and the edit menu.
#include "CardFixture.h"
#include "PostalRecords.h"
#include "shared/NumTel.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFocusEvent>
#include <QListWidget>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Gives Box the focus as Tab would.
void Focus(QLineEdit* box)
{
    // Tab as the reason makes the move look like the user's own. Other tests move the focus with
    // the mouse, a pop-up or a window to compare.
    box->setFocus(Qt::TabFocusReason);
}

// Handles what the focus changes left to do (the checks made on leaving).
void Settle()
{
    // Two passes, so that events posted by handlers in the first pass, such as a deferred check,
    // are also handled before the test looks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Type(QWidget* widget, const char* text)
{
    // Each character is sent as a key event to Widget, even when an earlier key has already moved
    // the focus elsewhere. Tests that follow the focus therefore call this once per box.
    QTest::keyClicks(widget, QString::fromLatin1(text));
}

// Leaves Widget with Tab, or with Shift+Tab as a keyboard sends it: the
// Shift key first.
void TabOut(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (modifiers & Qt::ShiftModifier) {
        // Shift is pressed on its own first, so the card sees a Shift press as the last key.
        // ShiftKeepsTheTextAsTyped relies on this.
        QTest::keyPress(widget, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift is released on the widget that now has the focus, because Backtab has already
        // moved it away from Widget.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    } else {
        QTest::keyClick(widget, Qt::Key_Tab);
    }
    // Runs the leave checks that the focus move set off.
    Settle();
}

// Enters Box, replaces its text by typing Text, and leaves it with Tab.
void Retype(QLineEdit* box, const char* text)
{
    Focus(box);
    // Clearing first makes the box hold only Text, not the old text followed by the new.
    box->clear();
    Type(box, text);
    TabOut(box);
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

QString NameOf(const QWidget* widget)
{
    // A null focus widget gives "(none)", so a test whose focus ends nowhere fails with a readable
    // name instead of crashing.
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

// ---- Day and month boxes -----------------------------------------------------

namespace {

// One typing case: the box's object name, the keys typed, the text expected in that box, and the
// box expected to hold the focus.
struct TTypingCase
{
    const char* Box;
    const char* Typed;
    const char* Text;
    const char* Focus; // the box that has the focus afterwards
};

class DateBoxTyping : public ::testing::TestWithParam<TTypingCase>
{
};

} // namespace

// Each case types into a fresh card, so no focus move or padding carries over from one case to the
// next.
TEST_P(DateBoxTyping, PadsAndMovesOn)
{
    const TTypingCase& c = GetParam();
    TCardWorld w;
    w.Show(0);
    QLineEdit* box = w.Box(c.Box);
    Focus(box);
    Type(box, c.Typed);
    EXPECT_EQ(box->text(), QString::fromLatin1(c.Text));
    EXPECT_EQ(NameOf(Focused()), QString::fromLatin1(c.Focus));
}

// A completed box moves the focus along the card's order: birthday day, month, year, then name-day
// day and month, other day and month, then the description. A box still waiting for a digit keeps
// the focus.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateBoxTyping,
    ::testing::Values(TTypingCase{"E_JourAniv", "5", "05", "E_MoisAniv"}, // 4 to 9 is a whole day
                      TTypingCase{"E_JourAniv", "3", "3", "E_JourAniv"},  // 0 to 3 waits
                      TTypingCase{"E_JourAniv", "0", "0", "E_JourAniv"},
                      TTypingCase{"E_JourFete", "31", "31", "E_MoisFete"},
                      TTypingCase{"E_JourAutre", "9", "09", "E_MoisAutre"},
                      TTypingCase{"E_MoisAniv", "1", "1", "E_MoisAniv"}, // 0 and 1 wait
                      TTypingCase{"E_MoisAniv", "2", "02", "E_Annee"},   // 2 to 9 is a whole month
                      TTypingCase{"E_MoisAniv", "12", "12", "E_Annee"},
                      TTypingCase{"E_MoisFete", "7", "07", "E_JourAutre"},
                      TTypingCase{"E_MoisAutre", "10", "10", "E_Description"}));

// Tab after a single digit pads it with a leading zero: 3 becomes 03 and 1 becomes 01. 03/01 is a
// real date, so no warning follows.
TEST(CardDates, LeavingABoxWithOneDigitPadsIt)
{
    TCardWorld w;
    w.Show(0);
    Focus(w.Box("E_JourAniv"));
    Type(w.Box("E_JourAniv"), "3");
    TabOut(w.Box("E_JourAniv"));
    EXPECT_EQ(w.Box("E_JourAniv")->text(), u"03");
    // After the Tab the month box holds the focus, so these keys go where a user's would.
    Type(w.Box("E_MoisAniv"), "1");
    TabOut(w.Box("E_MoisAniv"));
    EXPECT_EQ(w.Box("E_MoisAniv")->text(), u"01");
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(CardDates, TypingAWholeDateGoesFromBoxToBox)
{
    TCardWorld w;
    w.Show(0);
    Focus(w.Box("E_JourFete"));
    // Focused() is read before each group of keys, so the keys follow the card's own moves. 5 pads
    // to 05 and jumps to the month; 8 pads to 08 and jumps to the other date's day. 2 waits and 4
    // completes 24; 1 waits and 2 completes 12, landing on the description.
    Type(Focused(), "5");
    Type(Focused(), "8");
    Type(Focused(), "24");
    Type(Focused(), "12");
    EXPECT_EQ(NameOf(Focused()), u"E_Description");
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"0508");
    EXPECT_EQ(w.Box("E_JourAutre")->text() + w.Box("E_MoisAutre")->text(), u"2412");
    // Lets any deferred check run. 05/08 and 24/12 are real dates, so no check speaks.
    Settle();
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(CardDates, LeavingAPanelWithNoSuchDateWarnsAndEmptiesIt)
{
    TCardWorld w;
    w.Show(0);
    Focus(w.Box("E_JourAniv"));
    // 31 fills the day and moves on. 04 then completes the month and moves to the year, which
    // leaves the birthday panel and sets off its check.
    Type(w.Box("E_JourAniv"), "31");
    Type(w.Box("E_MoisAniv"), "04"); // moves on to the year: the panel is left
    Settle();
    EXPECT_EQ(w.Texts(), QStringList({"31 et 04 ne forment pas une date valide"}));
    EXPECT_EQ(w.Box("E_JourAniv")->text(), QString());
    EXPECT_EQ(w.Box("E_MoisAniv")->text(), QString());
    // The check puts the focus back on the day box so the user can retype the date.
    EXPECT_EQ(NameOf(Focused()), u"E_JourAniv");
    // The warning's own focus move makes no second check.
    Settle();
    EXPECT_EQ(w.messages.Boxes.size(), 1);
}

TEST(CardDates, TheTwentyNinthOfFebruaryIsNotedForEachDate)
{
    const QString note =
        QStringLiteral("Vous venez de saisir le 29/02. Bien que le logiciel\raccepte cette date, il "
                       "considérera la date anniversaire  \rcomme étant le 1er mars pour les années "
                       "non bissextiles.");
    // The same digits in each of the three date panels must bring the same note. Unlike an
    // impossible date, the day is kept.
    for (const auto& [jour, mois] :
         {std::pair{"E_JourAniv", "E_MoisAniv"}, std::pair{"E_JourFete", "E_MoisFete"},
          std::pair{"E_JourAutre", "E_MoisAutre"}}) {
        TCardWorld w;
        w.Show(0);
        Focus(w.Box(jour));
        Type(w.Box(jour), "29");
        Type(w.Box(mois), "02");
        Settle();
        EXPECT_EQ(w.Texts(), QStringList({note})) << jour;
        EXPECT_EQ(w.Box(jour)->text(), u"29");
    }
}

TEST(CardDates, MovesOfTheFocusByTheWindowAreNoExit)
{
    TCardWorld w;
    w.Show(0);
    // SetDate fills both boxes without typing, so 31/02 sits there unchecked until the panel is
    // left.
    w.SetDate("E_JourAutre", "E_MoisAutre", "31", "02");
    Focus(w.Box("E_MoisAutre"));
    // A dialog over the card takes the focus away and gives it back.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QDialog over(&w.Card());
    over.exec();
    w.Card().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Card()));
    // So does a pop-up menu.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w.Box("E_MoisAutre"), &out);
    Settle();
    // Neither the window switch nor the pop-up counted as leaving the panel, and the month was
    // neither padded nor emptied.
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    EXPECT_EQ(w.Box("E_MoisAutre")->text(), u"02");
    // A real Tab does leave the panel, and the check then reports 31/02.
    TabOut(w.Box("E_MoisAutre"));
    EXPECT_EQ(w.Texts(), QStringList({"31 et 02 ne forment pas une date valide"}));
}

TEST(CardDates, TheCheckWaitsForAWindowOpenedOverTheCard)
{
    TCardWorld w;
    w.Show(0);
    w.SetDate("E_JourAniv", "E_MoisAniv", "31", "04");
    Focus(w.Box("E_MoisAniv"));
    // The mouse move leaves the panel, and the dialog opens before Settle is ever called.
    w.Box("E_Description")->setFocus(Qt::MouseFocusReason); // the panel is left...
    int seenMeanwhile = -1;
    // Inside the dialog, after 50 ms of events, the card must still have shown nothing: the check
    // does not speak over a window opened on top of it.
    AnswerNextModal([&](QWidget* modal) {
        QTest::qWait(50);
        seenMeanwhile = static_cast<int>(w.messages.Boxes.size());
        static_cast<QDialog*>(modal)->reject();
    });
    QDialog question(&w.Card()); // ...by a click whose handler asks something
    question.exec();
    EXPECT_EQ(seenMeanwhile, 0);
    // The check looks again a moment later.
    QElapsedTimer waited;
    waited.start();
    // Polls for at most 2 seconds, in 10 ms steps, for the check to run once the dialog has
    // closed.
    while (w.messages.Boxes.isEmpty() && waited.elapsed() < 2000)
        QTest::qWait(10);
    EXPECT_EQ(w.Texts(), QStringList({"31 et 04 ne forment pas une date valide"}));
}

TEST(CardDates, ViewModeChecksNothing)
{
    TCardWorld w;
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QStringLiteral("Anne"));
    // 366 is what CheckedDatesAreEmptiedAndTheYearRemovedAtOk expects saved for 29/02, a date that
    // brings a note in edit mode.
    rec.DateAniv = 366;
    w.WriteContact(0, rec);
    // Read-only boxes put the card in view mode here, before it is shown.
    for (QLineEdit* box : w.Card().findChildren<QLineEdit*>())
        box->setReadOnly(true);
    w.Show(1);
    Focus(w.Box("E_JourAniv"));
    TabOut(w.Box("E_JourAniv"));
    TabOut(w.Box("E_MoisAniv"));
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

// ---- Year and age ----------------------------------------------------------------

TEST(CardYear, LeavingTheYearShowsTheAgeOrRefusesTheYear)
{
    // One row per way of leaving the year: the day and month set beforehand, the year typed, the
    // message expected, the year left in the box, the age label expected, and the box that ends
    // with the focus.
    const struct
    {
        const char* What;
        const char* Day;
        const char* Month;
        const char* Year;
        const char* Message; // nullptr: none
        const char* YearAfter;
        const char* Age; // nullptr: the age panel is hidden
        const char* Focus;
    } cases[] = {
        {"age", "10", "01", "1980", nullptr, "1980", "44 ans 2 mois et 5 jours", "E_JourFete"},
        {"no year", "10", "01", "", nullptr, "", nullptr, "E_JourFete"},
        {"two digits", "10", "01", "80", "Attention ! Vous devez saisir l'année sur 4 chiffres.", "80",
         nullptr, "E_Annee"},
        {"no birthday", "", "", "1980", "  1980\rn'est pas une date valide !", "", nullptr, "E_JourFete"},
        {"29/02 of a common year", "29", "02", "2023", "29 02 2023\rn'est pas une date valide !", "", nullptr,
         "E_JourFete"},
        {"born later than today", "20", "12", "2024", nullptr, "2024", nullptr, "E_JourFete"},
    };
    // Each row starts a fresh card. A two-digit year is kept and the focus is sent back to it. A
    // year without a birthday, or 29/02 in a common year such as 2023, is emptied with a warning
    // and the focus moves on. A birth date after today hides the age without any message.
    for (const auto& c : cases) {
        TCardWorld w;
        w.Show(0);
        w.SetDate("E_JourAniv", "E_MoisAniv", c.Day, c.Month);
        Focus(w.Box("E_Annee"));
        Type(w.Box("E_Annee"), c.Year);
        TabOut(w.Box("E_Annee"));
        EXPECT_EQ(w.Texts(), c.Message ? QStringList({QString::fromUtf8(c.Message)}) : QStringList())
            << c.What;
        EXPECT_EQ(w.Box("E_Annee")->text(), QString::fromLatin1(c.YearAfter)) << c.What;
        // P_Age is found by name; it stays hidden whenever there is no age to show.
        auto* age = w.Card().findChild<QWidget*>(QStringLiteral("P_Age"));
        EXPECT_EQ(age->isVisible(), c.Age != nullptr) << c.What;
        if (c.Age) {
            EXPECT_EQ(w.Label("L_Age")->text(), QString::fromUtf8(c.Age)) << c.What;
        }
        EXPECT_EQ(NameOf(Focused()), QString::fromLatin1(c.Focus)) << c.What;
    }
}

TEST(CardYear, LeavingTheBirthdayPanelShowsTheAgeToo)
{
    TCardWorld w;
    w.Show(0);
    // The year is set first, so leaving the birthday panel, not the year, is what computes the
    // age. Against the same fixed today as the year test, 15/03 gives whole years only, hence no
    // months or days.
    w.Set("E_Annee", QStringLiteral("2000"));
    Focus(w.Box("E_JourAniv"));
    Type(w.Box("E_JourAniv"), "15");
    Type(w.Box("E_MoisAniv"), "03");
    Settle();
    EXPECT_EQ(w.Label("L_Age")->text(), u"24 ans");
}

// ---- Postal codes -------------------------------------------------------------------

namespace {

// A card whose program folder holds postal files of the four countries
// (their codes share the files by their first two characters).
struct TPostalWorld : TCardWorld
{
    // Points the program-data folder into the test's temporary folder and writes two postal files
    // there. The two file names differ in case, and the tests still expect the Belgian, Luxembourg
    // and Swiss codes to be found in cp10.DAT.
    explicit TPostalWorld(const QString& country) : TCardWorld(country)
    {
        d().PrgdatDir = env.TempDir() + QStringLiteral("Prgdat/");
        // 69100 is held twice, so typing it brings up a list of two towns.
        WriteFileBytes(d().PrgdatDir + QStringLiteral("Cp69.dat"),
                       CPostalRecord("69001", QStringLiteral("Lyon")) +
                           CPostalRecord("69100", QStringLiteral("Villeurbanne")) +
                           CPostalRecord("69100", QStringLiteral("Vaulx")));
        // One file serves three countries. 1020 and 1010 each have two towns; the other codes have
        // one.
        WriteFileBytes(d().PrgdatDir + QStringLiteral("cp10.DAT"),
                       CPostalRecord("1000", QStringLiteral("Bruxelles")) +
                           CPostalRecord("1020", QStringLiteral("Laeken")) +
                           CPostalRecord("1020", QStringLiteral("Laken")) +
                           CPostalRecord("1009", QStringLiteral("Luxembourg")) +
                           CPostalRecord("1010", QStringLiteral("Lausanne")) +
                           CPostalRecord("1010", QStringLiteral("Ouchy")) +
                           CPostalRecord("1018", QStringLiteral("Lausanne 18")));
    }

    // Retype enters the postal box, replaces its text and tabs out, which runs the look-up.
    void TypeCode(const char* code) { Retype(Box("E_CodePostal"), code); }
};

} // namespace

TEST(CardPostal, OneTownFillsTheTownAndTheConfiguredCountry)
{
    const struct
    {
        const char* Country;
        const char* Code;
        const char* Town;
    } cases[] = {{"France", "69001", "Lyon"},
                 {"Belgique", "1000", "Bruxelles"},
                 {"Luxembourg", "1009", "Luxembourg"},
                 {"Suisse", "1018", "Lausanne 18"}};
    // For each configured country, a one-town code fills the town box and copies the country's
    // name into the country box.
    for (const auto& c : cases) {
        TPostalWorld w(QString::fromLatin1(c.Country));
        w.Show(0);
        w.TypeCode(c.Code);
        EXPECT_EQ(w.Box("E_Ville")->text(), QString::fromLatin1(c.Town)) << c.Country;
        EXPECT_EQ(w.Box("E_Pays")->text(), QString::fromLatin1(c.Country)) << c.Country;
        EXPECT_TRUE(w.messages.Boxes.isEmpty());
    }
}

TEST(CardPostal, SeveralTownsAreOfferedInAListOverTheTownBox)
{
    // Each two-town code shows the list in the town box's place, with the first row current and
    // the focus in it. Down then Return picks the second town.
    for (const auto& [country, code, first, second] : {std::tuple{"France", "69100", "Villeurbanne", "Vaulx"},
                                                       std::tuple{"Belgique", "1020", "Laeken", "Laken"},
                                                       std::tuple{"Suisse", "1010", "Lausanne", "Ouchy"}}) {
        TPostalWorld w(QString::fromLatin1(country));
        w.Show(0);
        w.TypeCode(code);
        auto* list = w.Card().findChild<QListWidget*>(QStringLiteral("L_CPostal"));
        ASSERT_TRUE(list->isVisible()) << country;
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QString::fromLatin1(first));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(Focused(), list);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        Settle();
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(w.Card().isVisible()); // Enter chose a town; it did not close the card
        EXPECT_EQ(w.Box("E_Ville")->text(), QString::fromLatin1(second)) << country;
        EXPECT_EQ(w.Box("E_Pays")->text(), QString::fromLatin1(country));
        // After a choice the focus goes to the town box, so typing can go on from there.
        EXPECT_EQ(Focused(), w.Box("E_Ville"));
    }
}

TEST(CardPostal, EscLeavesTheListWithoutChoosingNorClosingTheCard)
{
    TPostalWorld w(QStringLiteral("France"));
    w.Show(0);
    // The town is set beforehand to show that Esc leaves it as it was.
    w.Set("E_Ville", QStringLiteral("Avant"));
    w.TypeCode("69100");
    auto* list = w.Card().findChild<QListWidget*>(QStringLiteral("L_CPostal"));
    QTest::keyClick(list, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(w.Card().isVisible());
    EXPECT_EQ(w.Box("E_Ville")->text(), u"Avant");
    EXPECT_EQ(Focused(), w.Box("E_Ville"));
}

TEST(CardPostal, NoTownEmptiesTheTownAndAnUnchangedCodeLooksNothingUp)
{
    TPostalWorld w(QStringLiteral("France"));
    w.Show(0);
    w.TypeCode("69001");
    EXPECT_EQ(w.Box("E_Ville")->text(), u"Lyon");
    // The town is edited by hand after the look-up, so a second look-up would show by overwriting
    // it.
    w.Set("E_Ville", QStringLiteral("Lyon 1er"));
    Focus(w.Box("E_CodePostal"));
    TabOut(w.Box("E_CodePostal")); // the same code again
    EXPECT_EQ(w.Box("E_Ville")->text(), u"Lyon 1er");
    w.TypeCode("69999"); // a code its file does not hold
    // A code that its file lacks empties the town rather than keeping the old one.
    EXPECT_EQ(w.Box("E_Ville")->text(), QString());
    w.Set("E_Ville", QStringLiteral("Ailleurs"));
    w.TypeCode("75001"); // no file for it
    EXPECT_EQ(w.Box("E_Ville")->text(), QString());
    // None of these misses shows a message.
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(CardPostal, CanadaAndOtherCountriesAreLeftAlone)
{
    // Canada and a country the look-up does not know both leave the code, town and country
    // untouched.
    for (const char* country : {"Canada", "Other"}) {
        TPostalWorld w(QString::fromLatin1(country));
        w.Show(0);
        w.Set("E_Ville", QStringLiteral("Montréal"));
        QLineEdit* box = w.Box("E_CodePostal");
        Focus(box);
        Type(box, "69001 ");
        TabOut(box);
        EXPECT_EQ(box->text(), u"69001 ") << country; // not even trimmed
        EXPECT_EQ(w.Box("E_Ville")->text(), u"Montréal") << country;
        EXPECT_EQ(w.Box("E_Pays")->text(), QString());
    }
}

// ---- First names and phones --------------------------------------------------------------

TEST(CardFormat, FirstNameIsCapitalisedAndItsNameDayFilledWhenItChanged)
{
    TCardWorld w;
    // Turns the first-name formatting on in the settings before the card is shown.
    w.d().OptFormatFirstName = true;
    w.Show(0);
    Focus(w.Box("E_Prenom"));
    Type(w.Box("E_Prenom"), " jean-pierre ");
    TabOut(w.Box("E_Prenom"));
    // Leaving trims the blanks and capitalises each part of the compound name.
    EXPECT_EQ(w.Box("E_Prenom")->text(), u"Jean-Pierre");
    // The changed first name also fills its name day, 24/06 for this one.
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"2406");

    // Retyped the same name in another case: no change, kept as typed.
    Focus(w.Box("E_Prenom"));
    w.Box("E_Prenom")->clear();
    Type(w.Box("E_Prenom"), "JEAN pierre");
    // A name day set by hand shows that no look-up runs when the name counts as unchanged.
    w.SetDate("E_JourFete", "E_MoisFete", "01", "02");
    TabOut(w.Box("E_Prenom"));
    // The test counts JEAN pierre as the same name as the stored Jean-Pierre. The box keeps what
    // was typed, and the name day stays.
    EXPECT_EQ(w.Box("E_Prenom")->text(), u"JEAN pierre");
    EXPECT_EQ(w.Box("E_JourFete")->text(), u"01"); // an unchanged name keeps the name day
}

TEST(CardFormat, ShiftKeepsTheTextAsTyped)
{
    TCardWorld w;
    w.d().OptFormatFirstName = true;
    w.d().OptFormatTel = true;
    w.Show(0);
    Focus(w.Box("E_Prenom"));
    Type(w.Box("E_Prenom"), "marie");
    TabOut(w.Box("E_Prenom"), Qt::ShiftModifier); // leaving with Shift+Tab
    EXPECT_EQ(w.Box("E_Prenom")->text(), u"marie");
    EXPECT_EQ(w.Box("E_JourFete")->text(), u"15"); // the name day is still looked up

    Focus(w.Box("E_Tel1"));
    Type(w.Box("E_Tel1"), "0102030405");
    QTest::keyClick(w.Box("E_Tel1"), Qt::Key_Shift, Qt::ShiftModifier); // the last key held Shift
    // The mouse move leaves the box without a Tab, so only the Shift seen last keeps the digits
    // unformatted.
    w.Box("E_Tel2")->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(w.Box("E_Tel1")->text(), u"0102030405");
}

TEST(CardFormat, PhonesAreFormattedOnlyWhenTheirDigitsChanged)
{
    TCardWorld w;
    w.d().OptFormatTel = true;
    w.Show(0);
    // All five phone boxes are formatted the same way, checked both against FormatNumTel and as
    // literal text.
    const char* phones[] = {"E_Tel1", "E_Tel2", "E_Mobile", "E_TelPro", "E_Fax"};
    for (const char* phone : phones) {
        Focus(w.Box(phone));
        Type(w.Box(phone), "0102030405");
        TabOut(w.Box(phone));
        EXPECT_EQ(w.Box(phone)->text(), FormatNumTel(QStringLiteral("0102030405"), QStringLiteral("France")))
            << phone;
        EXPECT_EQ(w.Box(phone)->text(), u"01 02 03 04 05");
    }
    // The same digits with other spacing: kept as typed.
    Retype(w.Box("E_Tel1"), "0102 030405 ");
    // Only the trailing blank goes. The digits match those the box already held, so no formatting
    // is applied.
    EXPECT_EQ(w.Box("E_Tel1")->text(), u"0102 030405");
    // The extension is neither trimmed nor formatted.
    Focus(w.Box("E_Poste"));
    // The leading blank and the inner space both stay.
    Type(w.Box("E_Poste"), " 12 34");
    TabOut(w.Box("E_Poste"));
    EXPECT_EQ(w.Box("E_Poste")->text(), u" 12 34");
}

TEST(CardFormat, TextChangedWithoutAKeyIsKept)
{
    TCardWorld w;
    w.d().OptFormatTel = true;
    w.Show(0);
    Focus(w.Box("E_Tel1"));
    // Set changes the text without any key events, and the phone is then left unformatted even
    // though its digits are new.
    w.Set("E_Tel1", QStringLiteral("0102030405")); // pasted from the edit menu, say
    TabOut(w.Box("E_Tel1"));
    EXPECT_EQ(w.Box("E_Tel1")->text(), u"0102030405");
}

TEST(CardFormat, BoxesAreTrimmedWhenLeftOrEntered)
{
    TCardWorld w;
    w.Show(0);
    // Each of these boxes, given blanks on both sides, is trimmed when left with Tab.
    for (const char* name : {"E_Nom", "E_Adresse1", "E_Adresse2", "E_Ville", "E_Pays"}) {
        w.Set(name, QStringLiteral("  Texte "));
        Focus(w.Box(name));
        TabOut(w.Box(name));
        EXPECT_EQ(w.Box(name)->text(), u"Texte") << name;
    }
    w.Set("E_eMail", QStringLiteral(" a@b.fr "));
    // The e-mail box is trimmed as soon as it gets the focus, with no leave needed.
    Focus(w.Box("E_eMail"));
    EXPECT_EQ(w.Box("E_eMail")->text(), u"a@b.fr");
}

TEST(CardFormat, LastNameIsInCapitalsWhileTheOptionIsOn)
{
    TCardWorld w;
    w.d().OptFormatName = true;
    w.Show(0);
    // With the option on, capitals appear as the keys are typed, not only on leaving.
    Type(w.Box("E_Nom"), "dupont");
    EXPECT_EQ(w.Box("E_Nom")->text(), u"DUPONT");
    // done(mrCancel) closes the card so it can be shown again once the option is off.
    w.Card().done(mrCancel);
    w.d().OptFormatName = false;
    w.Show(0);
    Type(w.Box("E_Nom"), "Dupont");
    EXPECT_EQ(w.Box("E_Nom")->text(), u"Dupont");
}

// ---- Name-day look-up --------------------------------------------------------------------

TEST(CardNameDay, AMissNeverEmptiesTheNameDayAndViewModeLooksNothingUp)
{
    TCardWorld w;
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QStringLiteral("Marie"));
    // Stores 02/02 as the contact's name day.
    rec.DateFete = DayMonthToNumDate(2, 2);
    w.WriteContact(0, rec);
    w.Show(1);
    // Unchanged first name: the stored name day stays.
    Focus(w.Box("E_Prenom"));
    TabOut(w.Box("E_Prenom"));
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"0202");
    // A first name the calendar does not know: the name day stays.
    Retype(w.Box("E_Prenom"), "zebulon");
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"0202");
    // A known one fills it.
    Retype(w.Box("E_Prenom"), "marie");
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"1508");
    w.Card().done(mrCancel);

    // Read-only boxes put the next showing in view mode.
    for (QLineEdit* box : w.Card().findChildren<QLineEdit*>())
        box->setReadOnly(true);
    w.Show(1);
    // The text is changed both before and after the box gets the focus, so the name differs from
    // the one on entry. In view mode it still looks nothing up, and the name day stays 02/02.
    w.Box("E_Prenom")->setText(QStringLiteral("Jean-Pierre"));
    Focus(w.Box("E_Prenom"));
    w.Box("E_Prenom")->setText(QStringLiteral("Marie"));
    TabOut(w.Box("E_Prenom"));
    EXPECT_EQ(w.Box("E_JourFete")->text() + w.Box("E_MoisFete")->text(), u"0202");
}

// ---- Photo -----------------------------------------------------------------------------

TEST(CardPhotoChooser, SmallPictureIsEnlargedAndAnUndecodableOneKeepsTheOldPhoto)
{
    TCardWorld w;
    // A 40 by 40 red picture, smaller than the 80 by 80 photo box.
    const QString icon = w.Picture(w.env.TempDir() + QStringLiteral("petit.bmp"), QSize(40, 40), Qt::red);
    QString chosen = icon;
    // The chooser returns whatever path chosen holds at the moment of the click, so the loop below
    // can change it between clicks.
    w.Card().SetPictureChooser([&chosen](TFiche_Perso&) { return chosen; });
    w.Show(0);
    w.Button("Bouton_Photo")->click();
    // Enlarged to fill the box: 80 by 80 at 341,59, the photo box that
    // OtherCountriesKeepTheFormsPlaces reads.
    EXPECT_EQ(w.Card().Photo()->geometry(), QRect(341, 59, 80, 80));
    EXPECT_TRUE(w.Card().PhotoChanged());

    // Three files whose bytes the card does not accept as a picture, each under a picture file
    // name.
    const struct
    {
        const char* Name;
        QByteArray Bytes;
    } refused[] = {
        {"abime.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + " broken"},
        {"dessin.wmf", QByteArray("\xD7\xCD\xC6\x9A", 4)},
        {"image.png", QByteArray("\x89PNG", 4)},
    };
    for (const auto& r : refused) {
        w.messages.Boxes.clear();
        chosen = w.env.TempDir() + QString::fromLatin1(r.Name);
        WriteFileBytes(chosen, r.Bytes);
        w.messages.Answer(mrNo); // keep a photo: choose another
        w.Button("Bouton_Photo")->click();
        // Each is refused with the same message, and the enlarged red photo stays in the box at 80
        // by 80.
        EXPECT_EQ(w.Texts().last(), u"Ce n'est pas une image reconnue !") << r.Name;
        EXPECT_EQ(w.Shown().size(), QSize(80, 80)) << r.Name;
        EXPECT_EQ(w.Shown().pixelColor(5, 5), QColor(Qt::red)) << r.Name;
    }
    // Photo.wav sounds once: for the accepted picture, not for any refused one.
    EXPECT_EQ(w.Sounds.count(QStringLiteral("Photo.wav")), 1);
}

TEST(CardPhotoChooser, ThePictureDialog)
{
    TCardWorld w;
    // The card builds the dialog; the test owns it through unique_ptr and only reads its settings.
    std::unique_ptr<QWidget> widget(w.Card().CreatePictureDialog());
    auto* dialog = qobject_cast<QFileDialog*>(widget.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"Charger une Photo...");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // Five filters in all, with the combined one preselected.
    EXPECT_EQ(dialog->nameFilters().size(), 5);
    EXPECT_EQ(dialog->selectedNameFilter(), u"Tous les fichiers reconnus (*.bmp *.emf *.wmf *.jpg *.jpeg)");
    EXPECT_TRUE(dialog->nameFilters().contains(QStringLiteral("MétaFichiers améliorés (*.emf)")));
}

TEST(CardPhotoChooser, HelpIsThePhotosWhileChoosing)
{
    TCardWorld w;
    // 5 is the card's own help context, set before showing.
    SetHelpContext(&w.Card(), 5);
    int during = 0;
    w.Card().SetPictureChooser([&during](TFiche_Perso& card) {
        // Read inside the chooser, while the file dialog would be open.
        during = card.CurrentHelpContext();
        return QString();
    });
    w.Show(0);
    w.Button("Bouton_Photo")->click();
    // 37 while choosing, and 5 again once the chooser has returned.
    EXPECT_EQ(during, 37);
    EXPECT_EQ(w.Card().CurrentHelpContext(), 5);
}

// ---- Keys and edit menu ---------------------------------------------------------------------

TEST(CardKeys, EnterMovesToTheNextBox)
{
    TCardWorld w;
    w.Show(0);
    Focus(w.Box("E_Nom"));
    // Return in a box moves on like Tab: the focus goes to the first name, and the card stays
    // open.
    QTest::keyClick(w.Box("E_Nom"), Qt::Key_Return);
    Settle();
    EXPECT_EQ(NameOf(Focused()), u"E_Prenom");
    EXPECT_TRUE(w.Card().isVisible());
}

TEST(CardKeys, EveryBoxOffersTheSharedEditMenu)
{
    TCardWorld w;
    w.Show(0);
    const QList<QLineEdit*> boxes = w.Card().findChildren<QLineEdit*>();
    int offered = 0;
    for (QLineEdit* box : boxes) {
        if (box->window() != &w.Card()) continue; // the lead dialog's boxes
        ++offered;
        box->setText(QStringLiteral("12"));
        Focus(box);
        // A keyboard context-menu request at a point inside the box, as the menu key sends it.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), box->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(box, &request);
        // The shared edit menu records which box asked for it, so its commands act on that box.
        EXPECT_EQ(w.Edition->Target(), box) << NameOf(box).toStdString();
        // Hidden before the next box asks.
        w.Edition->EdPopup->hide();
    }
    // 23 boxes on the card itself. The count changes if a box is added or dropped.
    EXPECT_EQ(offered, 23);
    // Ctrl+C then Ctrl+V reach a digit box through the card.
    QLineEdit* jour = w.Box("E_JourAutre");
    Focus(jour);
    // The menu is opened and closed once for the day box first; the shortcuts below then reach it
    // through the card.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), jour->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(jour, &request);
    w.Edition->EdPopup->hide();
    Focus(jour);
    jour->selectAll();
    // Ctrl+X cuts the 12 set in the loop and Ctrl+V pastes it back, both in a box that takes only
    // digits.
    QTest::keyClick(jour, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(jour->text(), QString());
    QTest::keyClick(jour, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(jour->text(), u"12");
}
