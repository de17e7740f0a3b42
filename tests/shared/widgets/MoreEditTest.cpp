/*
 * Checks TMoreEdit's character filtering through a real, shown line box: keys typed one at a time,
 * text set by program or pasted, clipboard and undo shortcuts, and changes of style or sign rule.
 * A fixture shows a window holding one box, and Box() sets that box's style and sign rule before
 * each case. Parameterised tables pair an input with the text the box must keep. In those tables
 * "_" stands for the locale's thousand separator, and WithGroup substitutes it before comparing.
 * Several cases rely on the default locale using a decimal comma, such as "1.5" typed becoming
 * "1,5".
 */
#include "shared/widgets/MoreEdit.h"

#include "KeyTyping.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>

namespace {

// The thousand separator of the test main's French locale.
QChar Group()
{
    // QLocale() reads the current default locale, so this follows any QLocale::setDefault made
    // earlier. The separator comes back as a string, and only its first character is used in
    // substitutions.
    return QLocale().groupSeparator().at(0);
}

// Names a style for failure messages. Precondition: s is one of the six styles listed, since the
// value indexes the array directly.
const char* StyleName(TCharStyle s)
{
    // The order must match the declaration order of TCharStyle, because the enum value is the
    // index.
    static const char* names[] = {"esNormal",   "esAlpha",   "esAlphaAccent",
                                  "esAlphaNum", "esNumOnly", "esNumFloat"};
    return names[s];
}

// "_" in a case's texts stands for the locale's thousand separator.
QString WithGroup(const char* text)
{
    // The texts are decoded as UTF-8 because the tables hold accented letters such as "é" and "Ç".
    QString s = QString::fromUtf8(text);
    // Every '_' is replaced, so "1_234" becomes "1", then the separator, then "234".
    s.replace(QLatin1Char('_'), Group());
    return s;
}

// Gives each test one TMoreEdit inside a visible window, so key events reach a shown widget. A box
// that is explicitly hidden keeps unfiltered text (see HiddenBoxKeepsAnyText).
class MoreEditFixture : public ::testing::Test
{
protected:
    // Waits until the window is exposed, so the box is on screen before the first key is sent.
    void SetUp() override
    {
        // The window and box sizes only need to leave room for the box inside the window.
        window.resize(300, 80);
        edit->move(10, 10);
        window.show();
        // ASSERT stops the test here if the window never appears, rather than sending keys to a
        // widget that is not shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Sets both rules every time, so nothing from an earlier call leaks into the case. It returns
    // the fixture's own box so a call can be chained. positivOnly defaults to true, which matches
    // the box's own default checked in DefaultsAndAlignment.
    TMoreEdit* Box(TCharStyle style, bool positivOnly = true)
    {
        edit->SetCharStyle(style);
        edit->SetPositivOnly(positivOnly);
        return edit;
    }

    QWidget window;
    // The window is declared first, so it already exists when this initialiser runs. It owns the
    // box as its parent and deletes it.
    TMoreEdit* edit = new TMoreEdit(&window);
};

} // namespace

// ---- Typed keys --------------------------------------------------------------

struct TypedCase
{
    TCharStyle style;
    bool positivOnly;
    // Both typed and expected may use "_" for the thousand separator.
    const char* typed;
    const char* expected;
};

// gtest calls this to describe a parameter in failure output, for example "esNumOnly signed typing
// "-12"".
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << StyleName(c.style) << (c.positivOnly ? "" : " signed") << " typing \"" << c.typed << '"';
}

class TypedKeys : public MoreEditFixture, public ::testing::WithParamInterface<TypedCase>
{
};

// The typed text and the expected text both go through WithGroup, so a "_" on either side means
// the same separator.
TEST_P(TypedKeys, OnlyTheStyleKeysReachTheText)
{
    const auto& c = GetParam();
    TypeKeys(Box(c.style, c.positivOnly), WithGroup(c.typed));
    EXPECT_EQ(edit->text(), WithGroup(c.expected));
}

// Example traces: for esNumFloat, "1.2.3" gives "1,23", because the first full stop types the
// comma and the second is dropped. "1 2 3" gives "1_23", because only the first blank becomes a
// separator. For esAlpha, "Ç" and "ç" pass but "é" does not. esAlphaAccent keeps "Ÿ" but drops
// "Æ".
INSTANTIATE_TEST_SUITE_P(
    Table, TypedKeys,
    ::testing::Values(
        TypedCase{esNormal, true, "aZ-1.,é!", "aZ-1.,é!"}, TypedCase{esAlpha, true, "Abc Çç é1-!", "Abc Çç "},
        TypedCase{esAlphaAccent, true, "Éléonore ŸÆ1", "Éléonore Ÿ"},
        TypedCase{esAlphaNum, true, "Rue 12-b", "Rue 12b"},
        TypedCase{esAlphaNum, false, "-Rue 1-2", "-Rue 12"},
        TypedCase{esNumOnly, true, "12a3.-4, 5", "12345"}, TypedCase{esNumOnly, false, "-12", "-12"},
        TypedCase{esNumOnly, false, "1-2", "12"},  // a minus only in front
        TypedCase{esNumOnly, false, "--1", "-1"},  // and only one
        TypedCase{esNumOnly, true, "-12", "12"},   // never in a positive box
        TypedCase{esNumOnly, true, "12\b3", "13"}, // backspace passes
        TypedCase{esNumFloat, true, "1.5", "1,5"}, // the full stop types the decimal comma
        TypedCase{esNumFloat, true, "1,5,6", "1,56"}, TypedCase{esNumFloat, true, "1.2.3", "1,23"},
        TypedCase{esNumFloat, true, "1 234", "1_234"}, // the blank types the thousand separator
        TypedCase{esNumFloat, true, "1 2 3", "1_23"},  // once
        TypedCase{esNumFloat, true, "12a-+e", "12"}, TypedCase{esNumFloat, false, "-1.5", "-1,5"},
        TypedCase{esNumFloat, true, "-1.5", "1,5"}));

// A minus is accepted only with the caret at position 0 and no minus already in the text, unless a
// selection from the start is replaced.
TEST_F(MoreEditFixture, MinusInFrontOnlyWhenNoneYetOrReplacingASelection)
{
    Box(esNumOnly, false);
    edit->setText(QStringLiteral("12"));

    edit->setCursorPosition(2);
    TypeKeys(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"12") << "caret not at the start";

    edit->setCursorPosition(0);
    TypeKeys(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"-12");

    edit->setCursorPosition(0);
    TypeKeys(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"-12") << "the text holds a minus already";

    // Replacing just the minus with a minus is refused, so the text stays "-12".
    edit->setSelection(0, 1); // the minus alone
    TypeKeys(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"-12") << "one selected character is not enough";

    // The selection "-1" is replaced by the typed minus, which leaves "-2".
    edit->setSelection(0, 2);
    TypeKeys(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"-2") << "a longer selection from the start is replaced";
}

// Trace: "1234", then Home and Delete give "234". End and Left put the caret before "4", so typing
// "9" gives "2394".
TEST_F(MoreEditFixture, NavigationAndDeleteKeysAreNeverFiltered)
{
    Box(esNumOnly);
    TypeKeys(edit, QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    TypeKeys(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->text(), u"2394");
}

// The separators come from the current default locale. Under the US locale: the first comma
// becomes the group separator, the second is dropped, the first full stop is the decimal point and
// the second is dropped. So "1,234,5.6." gives "1,2345.6".
TEST_F(MoreEditFixture, SeparatorsFollowTheLocale)
{
    const QLocale french;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Box(esNumFloat);
    TypeKeys(edit, QStringLiteral("1,234,5.6."));
    const QString typed = edit->text();
    // French is restored before the expectation, so a failure cannot leave the US locale in place
    // for later tests.
    QLocale::setDefault(french);
    EXPECT_EQ(typed, u"1,2345.6");
}

// ---- Texts set by program or pasted -------------------------------------------

struct SetCase
{
    TCharStyle style;
    bool positivOnly;
    const char* set;
    const char* expected;
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << StyleName(c.style) << (c.positivOnly ? "" : " signed") << " set to \"" << c.set << '"';
}

class SetTexts : public MoreEditFixture, public ::testing::WithParamInterface<SetCase>
{
};

// Text set through setText is filtered as a whole, and the caret ends after the last character.
TEST_P(SetTexts, InvalidTextIsFilteredWithTheCaretAtTheEnd)
{
    const auto& c = GetParam();
    Box(c.style, c.positivOnly)->setText(WithGroup(c.set));
    EXPECT_EQ(edit->text(), WithGroup(c.expected));
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
}

// "1_234" is kept whole, but "1_234a" comes back as "1234", so the separator is dropped along with
// the letter. A full stop is not changed into a comma in text that is set, so "1.5" gives "15".
INSTANTIATE_TEST_SUITE_P(
    Table, SetTexts,
    ::testing::Values(SetCase{esNormal, true, "Noël -2,5!", "Noël -2,5!"},
                      SetCase{esAlpha, true, "Noël 2", "Nol "},
                      SetCase{esAlphaAccent, true, "Noël 2", "Noël "},
                      SetCase{esAlphaNum, true, "Noël 2", "Nol 2"},
                      SetCase{esAlphaNum, false, "-Noël", "-Nol"}, SetCase{esNumOnly, true, "12a3", "123"},
                      SetCase{esNumOnly, true, "1_234", "1_234"}, // valid as it is
                      SetCase{esNumOnly, true, "1_234a", "1234"}, // not kept by the filter
                      SetCase{esNumOnly, true, "-5", "5"}, SetCase{esNumOnly, false, "-5", "-5"},
                      SetCase{esNumOnly, false, "5-", "5"}, SetCase{esNumFloat, true, "1_234,5", "1_234,5"},
                      SetCase{esNumFloat, true, "1,5,6", "1,56"}, SetCase{esNumFloat, true, "1.5", "15"},
                      SetCase{esNumFloat, false, "-1,5x", "-1,5"}));

// Exactly one signal is expected, carrying "42". The unfiltered "4x2" must never be emitted.
TEST_F(MoreEditFixture, ChangeSignalCarriesOnlyTheFilteredText)
{
    Box(esNumOnly);
    QStringList seen;
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& t) { seen << t; });
    edit->setText(QStringLiteral("4x2"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("42")});
}

// "12a3" is filtered to "123" and inserted at the caret: "9" + "123" + "9" = "91239". The caret
// then moves to the end (5), not to the end of the insertion (4).
TEST_F(MoreEditFixture, PastedTextIsFilteredWithTheCaretAtTheEnd)
{
    Box(esNumOnly);
    edit->setText(QStringLiteral("99"));
    edit->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("12a3"));
    edit->paste(); // as the box's own context menu does
    EXPECT_EQ(edit->text(), u"91239");
    EXPECT_EQ(edit->cursorPosition(), 5);
}

// Neither setText nor SetCharStyle filters a hidden box, and showing it again does not filter
// either.
TEST_F(MoreEditFixture, HiddenBoxKeepsAnyText)
{
    Box(esNumOnly);
    edit->hide();
    edit->setText(QStringLiteral("12a3"));
    EXPECT_EQ(edit->text(), u"12a3");
    edit->SetCharStyle(esNumFloat);
    EXPECT_EQ(edit->text(), u"12a3") << "a new style does not filter a hidden box either";
    edit->show();
    EXPECT_EQ(edit->text(), u"12a3") << "showing it is no change";
}

// The box is never hidden itself; only its parent has not been shown yet. In that state filtering
// still applies.
TEST(MoreEdit, BoxOfAWindowNotYetShownIsFiltered)
{
    QWidget form; // a form fills its boxes before it is shown
    auto* box = new TMoreEdit(&form);
    box->SetCharStyle(esNumOnly);
    box->setText(QStringLiteral("19a75"));
    EXPECT_EQ(box->text(), u"1975");
}

// A change of style or sign rule filters the current text and puts the caret at the end, even
// though it was at 0 here.
TEST_F(MoreEditFixture, NewStyleOrSignRuleFiltersTheCurrentText)
{
    Box(esNormal)->setText(QStringLiteral("-1a2"));
    edit->setCursorPosition(0);
    edit->SetCharStyle(esAlphaNum);
    EXPECT_EQ(edit->text(), u"1a2") << "positive by default";
    EXPECT_EQ(edit->cursorPosition(), 3);

    // The box is made signed so "-12" is kept, then made positive again, which strips the minus.
    edit->SetPositivOnly(false);
    edit->setText(QStringLiteral("-12"));
    edit->SetPositivOnly(true);
    EXPECT_EQ(edit->text(), u"12");

    edit->SetCharStyle(esNumOnly);
    EXPECT_EQ(edit->text(), u"12");
}

// A box that was never set keeps its defaults: positive only, esNormal, left-justified. The
// alignment is checked through the matching Qt flag.
TEST(MoreEdit, DefaultsAndAlignment)
{
    TMoreEdit edit;
    EXPECT_TRUE(edit.PositivOnly());
    EXPECT_EQ(edit.CharStyle(), esNormal);
    EXPECT_EQ(edit.TextAlignment(), TAlignment::taLeftJustify);
    edit.SetTextAlignment(TAlignment::taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetTextAlignment(TAlignment::taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}

// ---- Clipboard and undo keys ---------------------------------------------------

TEST_F(MoreEditFixture, CtrlVPastesOnlyANonZeroNumber)
{
    // "0" and "0,0" are numbers but zero; "12a3" and "abc" are not numbers. For each of these the
    // box keeps "7". "2,5" is a number under the decimal comma, and the digit box keeps only its
    // digits "25", appended after "7".
    struct
    {
        const char* clipboard;
        const char* expected;
    } cases[] = {{"42", "742"}, {"0", "7"},    {"0,0", "7"}, {"12a3", "7"},
                 {"abc", "7"},  {"2,5", "725"}}; // a number, of which the digit box keeps the digits
    Box(esNumOnly);
    for (const auto& c : cases) {
        // setText leaves the caret at the end, so a paste lands after "7".
        edit->setText(QStringLiteral("7"));
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        CtrlKey(edit, 'V');
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected)) << "clipboard " << c.clipboard;
    }
}

// The shortcuts work in a fresh box without any setup. Selecting from 1 with length 2 in "1234"
// covers "23".
TEST_F(MoreEditFixture, CtrlCXAndZWorkFromTheStart)
{
    Box(esNumOnly);
    TypeKeys(edit, QStringLiteral("1234"));
    edit->setSelection(1, 2);
    CtrlKey(edit, 'C');
    EXPECT_EQ(QApplication::clipboard()->text(), u"23");
    CtrlKey(edit, 'X');
    EXPECT_EQ(edit->text(), u"14");
    CtrlKey(edit, 'Z');
    EXPECT_EQ(edit->text(), u"1234");
}

// The same box is reused for each style, so clear() empties it before each round. Ctrl+Z brings
// back the first text and Redo restores the replacement.
TEST_F(MoreEditFixture, SelectAllLetsTypingReplaceAndRedoTakesBackTheUndo)
{
    for (const TCharStyle style : {esNumOnly, esNumFloat, esAlpha}) {
        Box(style);
        edit->clear();
        const QString first = style == esAlpha ? QStringLiteral("ab") : QStringLiteral("59");
        const QString second = style == esAlpha ? QStringLiteral("c") : QStringLiteral("6");
        TypeKeys(edit, first);
        CtrlKey(edit, 'A');
        EXPECT_EQ(edit->selectedText(), first) << StyleName(style);
        TypeKeys(edit, second);
        EXPECT_EQ(edit->text(), second) << StyleName(style);
        CtrlKey(edit, 'Z');
        EXPECT_EQ(edit->text(), first) << StyleName(style);
        QTest::keySequence(edit, QKeySequence(QKeySequence::Redo));
        EXPECT_EQ(edit->text(), second) << StyleName(style);
    }
}

// Ctrl+U does not change the text of a digit box.
TEST_F(MoreEditFixture, OtherControlKeysAreSwallowedByANumericBox)
{
    Box(esNumOnly);
    TypeKeys(edit, QStringLiteral("1234"));
    CtrlKey(edit, 'U'); // no line deletion
    EXPECT_EQ(edit->text(), u"1234");
}
