/*
 * Tests for TF_Edition, the shared edit popup menu for line edits: which items it enables for a
 * box and the clipboard, where it opens, what each item does to its target, and which Ctrl
 * shortcuts EditMenuShortCut takes by setting the key to 0. TCardLikeWindow routes every key press
 * of its three boxes through EditMenuShortCut before the box sees it, and drops the press when the
 * key comes back as 0. The fixture shows and activates that window, clears the clipboard, and
 * hides the popup after each test. Popup makes a box the Target() by showing the menu for it and
 * hiding it at once.
 */
#include "shared/widgets/FEdition.h"
#include "shared/widgets/MoreEdit.h"

#include "KeyTyping.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// A window like the contact card: it sees every key before its boxes and
// offers the shared edit menu on them.
class TCardLikeWindow : public QWidget
{
public:
    explicit TCardLikeWindow(TF_Edition& edition) : m_edition(edition)
    {
        resize(400, 200);
        move(100, 100);
        plain->setObjectName(QStringLiteral("E_Nom"));
        plain->setGeometry(10, 10, 150, 24);
        other->setGeometry(10, 50, 150, 24);
        number->setObjectName(QStringLiteral("E_Annee"));
        number->setGeometry(10, 90, 80, 24);
        // The number box only takes digits, and the tables below expect paste and the Ctrl
        // shortcuts to treat it apart from the plain boxes.
        number->SetCharStyle(esNumOnly);
        // The cast gives the initializer list a single element type, QLineEdit*, since number is a
        // TMoreEdit*.
        for (QLineEdit* edit : {plain, other, static_cast<QLineEdit*>(number)}) {
            // With this window as filter, each key press reaches eventFilter before the box
            // handles it.
            edit->installEventFilter(this);
            // Attaching is what lets a context menu event on the box open EdPopup, as the tests
            // under "Where the menu opens" rely on.
            edition.AttachEditPopup(edit);
        }
    }

    // Default member initializers run before the constructor body, so the three boxes exist when
    // the body lays them out; the window is their parent.
    QLineEdit* plain = new QLineEdit(this);
    QLineEdit* other = new QLineEdit(this);
    TMoreEdit* number = new TMoreEdit(this);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            int key = k->key();
            // EditMenuShortCut gets the key by reference and sets it to 0 when it has handled the
            // shortcut itself.
            m_edition.EditMenuShortCut(key, k->modifiers());
            // Eating the press keeps the box from acting on a shortcut that the menu already
            // carried out.
            if (key == 0) return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Held by reference, so the edition must outlive the window; the fixture declares edition
    // before window for that reason.
    TF_Edition& m_edition;
};

class EditMenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        // Focus and typed keys only reach the boxes in an active window, so the test stops here if
        // activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // A clipboard left over from an earlier test would otherwise enable Paste in the enabling
        // table.
        QApplication::clipboard()->clear();
    }

    // Hides the menu so that no test ends with it still open.
    void TearDown() override { edition.EdPopup->hide(); }

    // The box with the focus, holding Text as if typed (so that it can be undone).
    template <class Edit> Edit* Focus(Edit* edit, const QString& typed = QString())
    {
        // Typing after setting the focus, rather than setting the text, leaves an undo step, which
        // the undo cases need.
        edit->setFocus();
        TypeKeys(edit, typed);
        return edit;
    }

    void Popup(QLineEdit* edit)
    {
        // Showing records the box as the target; hiding right away lets later keys go to the box
        // and not to the menu.
        edition.ShowEditPopup(edition.EdPopup, edit, 5, 5);
        edition.EdPopup->hide();
    }

    TF_Edition edition;
    // Built after edition, because the window's constructor attaches the popup to its boxes.
    TCardLikeWindow window{edition};
};

} // namespace

TEST(EditMenu, ItemsCaptionsAndImagesInOrder)
{
    TF_Edition edition;
    // The edition widget itself is never shown; only its menu is.
    EXPECT_FALSE(edition.isVisible());
    QStringList items;
    for (QAction* a : edition.EdPopup->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
    EXPECT_EQ(items, (QStringList{"Med_Defaire=&Défaire", "-", "Med_Couper=&Couper", "Med_Copier=Co&pier",
                                  "Med_Coller=C&oller", "-", "Med_Supprimer=Supprimer",
                                  "Med_Selection=Sélectionner tout"}));
    // Five images for the five items that have one; Select all has none.
    ASSERT_EQ(edition.ImageList1.size(), 5);
    for (QAction* a : {edition.Med_Defaire, edition.Med_Couper, edition.Med_Copier, edition.Med_Coller,
                       edition.Med_Supprimer})
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    EXPECT_TRUE(edition.Med_Selection->icon().isNull());
    // No target exists until a popup has been shown for a box.
    EXPECT_EQ(edition.Target(), nullptr);
}

// ---- Enabling rules -------------------------------------------------------------

struct MenuCase
{
    const char* name;
    bool moreEdit;
    const char* typed; // typed, so that it can be undone
    // setText by program leaves no undo step, which is why "set by program" expects Undo off.
    const char* set;   // set by program afterwards (clears the undo), or null
    // The selection is applied only when selLength is above 0.
    int selStart, selLength;
    bool readOnly, enabled;
    const char* clipboard; // null: no text on the clipboard
    // expected: undo, cut, copy, paste, delete, select all
    const char* expected;
};

// Lets gtest name each case by its name field.
void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuEnabling : public EditMenuFixture, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(MenuEnabling, ItemsFollowTheBoxAndTheClipboard)
{
    const auto& c = GetParam();
    QLineEdit* edit = c.moreEdit ? window.number : window.plain;
    Focus(edit, QString::fromUtf8(c.typed));
    // Runs after the typing, so it replaces typed text and its undo history.
    if (c.set) edit->setText(QString::fromUtf8(c.set));
    edit->setReadOnly(c.readOnly);
    edit->setEnabled(c.enabled); // a box losing the focus loses its selection: select afterwards
    // Selecting last, since disabling the box would drop a selection made before.
    if (c.selLength > 0) edit->setSelection(c.selStart, c.selLength);
    if (c.clipboard) QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));

    // The menu is shown only to read the enabled state of its items.
    edition.ShowEditPopup(edition.EdPopup, edit, 5, 5);

    QString enabled;
    for (QAction* a : {edition.Med_Defaire, edition.Med_Couper, edition.Med_Copier, edition.Med_Coller,
                       edition.Med_Supprimer, edition.Med_Selection})
        enabled += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(enabled.toStdString(), c.expected);
    // The menu stays hidden when no item is enabled.
    EXPECT_EQ(edition.EdPopup->isVisible(), QString::fromUtf8(c.expected).contains(QLatin1Char('1')));
}

// Example: "part selected" types "abc", selects "ab" and puts "x" on the clipboard, so all six
// items are on; with all three letters selected, Select all goes off. A plain box takes "0" from
// the clipboard, but a number box enables nothing for "0", accepts "42" and "2,5", and refuses
// "abc".
INSTANTIATE_TEST_SUITE_P(
    Table, MenuEnabling,
    ::testing::Values(
        //       name                          more   typed   set    sel   ro     en     clip    U C C P D A
        MenuCase{"empty box, text clipboard", false, "", nullptr, 0, 0, false, true, "abc", "000100"},
        MenuCase{"typed, nothing selected", false, "abc", nullptr, 0, 0, false, true, "x", "100101"},
        MenuCase{"part selected", false, "abc", nullptr, 0, 2, false, true, "x", "111111"},
        MenuCase{"all selected", false, "abc", nullptr, 0, 3, false, true, "x", "111110"},
        MenuCase{"set by program: no undo", false, "", "abc", 1, 1, false, true, "x", "011111"},
        MenuCase{"no text on the clipboard", false, "abc", nullptr, 0, 0, false, true, nullptr, "100001"},
        MenuCase{"read-only", false, "abc", nullptr, 0, 2, true, true, "x", "001001"},
        MenuCase{"disabled", false, "abc", nullptr, 0, 2, false, false, "x", "001001"},
        MenuCase{"plain box pastes zero", false, "", nullptr, 0, 0, false, true, "0", "000100"},
        MenuCase{"number box, clipboard 42", true, "", nullptr, 0, 0, false, true, "42", "000100"},
        MenuCase{"number box, clipboard 2,5", true, "", nullptr, 0, 0, false, true, "2,5", "000100"},
        MenuCase{"number box, clipboard 0", true, "", nullptr, 0, 0, false, true, "0", "000000"},
        MenuCase{"number box, clipboard text", true, "12", nullptr, 0, 0, false, true, "abc", "100001"}));

// A request for a box where no item applies shows nothing and leaves the target from the previous
// popup in place.
TEST_F(EditMenuFixture, NothingEnabledShowsNothingAndKeepsTheTarget)
{
    Popup(Focus(window.plain, QStringLiteral("abc")));
    ASSERT_EQ(edition.Target(), window.plain);

    window.other->setEnabled(false); // empty and disabled: no item applies
    edition.ShowEditPopup(edition.EdPopup, window.other, 5, 5);
    EXPECT_FALSE(edition.EdPopup->isVisible());
    EXPECT_EQ(edition.Target(), window.plain);
}

// ShowEditPopup also accepts a caller's menu: the action named PM_Copier is enabled like Copy,
// while the unnamed action keeps its disabled state.
TEST_F(EditMenuFixture, OtherItemsOfACallersMenuAreLeftAsTheyAre)
{
    QMenu menu;
    QAction* own = menu.addAction(QStringLiteral("Autre"));
    own->setEnabled(false);
    QAction* copy = menu.addAction(QStringLiteral("Copier"));
    copy->setObjectName(QStringLiteral("PM_Copier"));
    Focus(window.plain, QStringLiteral("abc"))->setSelection(0, 1);
    edition.ShowEditPopup(&menu, window.plain, 5, 5);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
    menu.hide();
}

// ---- Where the menu opens --------------------------------------------------------

TEST_F(EditMenuFixture, OpensAtTheMousePointInTheBox)
{
    Focus(window.plain, QStringLiteral("abc"));
    const QPoint click(30, 8);
    // The click point is in box coordinates; the menu is expected at its global position.
    QContextMenuEvent request(QContextMenuEvent::Mouse, click, window.plain->mapToGlobal(click));
    QApplication::sendEvent(window.plain, &request);
    ASSERT_TRUE(edition.EdPopup->isVisible());
    EXPECT_EQ(edition.EdPopup->pos(), window.plain->mapToGlobal(click));
    EXPECT_EQ(edition.Target(), window.plain);
}

// What the platform sends for the menu key.
void MenuKey(QWidget* w)
{
    // A keyboard request still carries a position, (2,2) here, yet the test below expects the menu
    // at the top-right of the box instead.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &request);
}

TEST_F(EditMenuFixture, OpenedByKeyboardAtTheTopRightOfTheBox)
{
    Focus(window.plain, QStringLiteral("abc"));
    MenuKey(window.plain);
    ASSERT_TRUE(edition.EdPopup->isVisible());
    // Global position of the box's top-right corner.
    EXPECT_EQ(edition.EdPopup->pos(), window.plain->mapToGlobal(QPoint(window.plain->width(), 0)));

    // Chosen from the keyboard as well: "Sélectionner tout" has no access key, "Co&pier" has.
    window.plain->setSelection(1, 2);
    edition.EdPopup->hide();
    MenuKey(window.plain);
    // P is the access key of "Co&pier", so it copies "bc", the two letters selected from index 1
    // of "abc", and closes the menu.
    QTest::keyClick(edition.EdPopup, Qt::Key_P);
    EXPECT_FALSE(edition.EdPopup->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), u"bc");
}

// ---- The actions ----------------------------------------------------------------

struct ActionCase
{
    // Object name of the menu item to trigger.
    const char* item;
    const char* text;      // of the box afterwards
    const char* clipboard; // afterwards
    const char* selected;  // afterwards
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.item;
}

class MenuActions : public EditMenuFixture, public ::testing::WithParamInterface<ActionCase>
{
};

// Every case starts from "abcd" with "bc" selected and "XY" on the clipboard.
TEST_P(MenuActions, ActOnTheFocusedTarget)
{
    const auto& c = GetParam();
    Focus(window.plain, QStringLiteral("abcd"))->setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    Popup(window.plain);
    // Looks up the item among the menu's children by object name and runs it.
    edition.EdPopup->findChild<QAction*>(QString::fromUtf8(c.item))->trigger();
    EXPECT_EQ(window.plain->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
    EXPECT_EQ(window.plain->selectedText(), QString::fromUtf8(c.selected));
}

// Example: Cut leaves "ad" and puts "bc" on the clipboard; Paste replaces "bc" with "XY", giving
// "aXYd"; Delete gives "ad" and keeps "XY"; Undo takes back the typing, leaving "".
INSTANTIATE_TEST_SUITE_P(Table, MenuActions,
                         ::testing::Values(ActionCase{"Med_Defaire", "", "XY", ""},
                                           ActionCase{"Med_Couper", "ad", "bc", ""},
                                           ActionCase{"Med_Copier", "abcd", "bc", "bc"},
                                           ActionCase{"Med_Coller", "aXYd", "XY", ""},
                                           ActionCase{"Med_Supprimer", "ad", "XY", ""},
                                           ActionCase{"Med_Selection", "abcd", "XY", "abcd"}));

TEST_F(EditMenuFixture, ActionOnATargetThatLostTheFocusDoesNothingAndForgetsIt)
{
    Focus(window.plain, QStringLiteral("abcd"))->setSelection(0, 2);
    Popup(window.plain);
    // Once the focus has moved away, an item acts on nothing and the stored target is cleared.
    window.other->setFocus();
    edition.Med_Supprimer->trigger();
    EXPECT_EQ(window.plain->text(), u"abcd");
    EXPECT_EQ(edition.Target(), nullptr);
}

TEST_F(EditMenuFixture, PasteIntoANumberBoxIsFiltered)
{
    Focus(window.number, QStringLiteral("7"));
    // The blank is dropped on paste, so "7" followed by "1 234" becomes "71234".
    QApplication::clipboard()->setText(QStringLiteral("1 234")); // reads as 1234, blank and all
    Popup(window.number);
    ASSERT_TRUE(edition.Med_Coller->isEnabled());
    edition.Med_Coller->trigger();
    EXPECT_EQ(window.number->text(), u"71234");
}

// ---- Shortcuts --------------------------------------------------------------------

TEST_F(EditMenuFixture, CtrlASelectsAllInANumberBoxWithOrWithoutTheMenu)
{
    Focus(window.number, QStringLiteral("123"));
    // Ctrl+A selects all in the number box even before any menu has been shown for it.
    CtrlKey(window.number, 'A');
    EXPECT_EQ(window.number->selectedText(), u"123") << "never shown for this box";

    window.number->deselect();
    Popup(window.number);
    CtrlKey(window.number, 'A');
    EXPECT_EQ(window.number->selectedText(), u"123");
    // Typing replaces the whole selection, so "123" becomes "4".
    TypeKeys(window.number, QStringLiteral("4"));
    EXPECT_EQ(window.number->text(), u"4");
}

TEST_F(EditMenuFixture, CtrlUUndoesTheTarget)
{
    Focus(window.plain, QStringLiteral("abc"));
    Popup(window.plain);
    // Ctrl+U is the undo shortcut here, and it takes back the typing of "abc".
    CtrlKey(window.plain, 'U');
    EXPECT_EQ(window.plain->text(), u"");
}

TEST_F(EditMenuFixture, CtrlVInANumberBoxPastesOnlyANonZeroNumber)
{
    Focus(window.number, QStringLiteral("7"));
    Popup(window.number);
    QApplication::clipboard()->setText(QStringLiteral("0"));
    // A clipboard of "0" pastes nothing into a number box, while "42" is appended to "7".
    CtrlKey(window.number, 'V');
    EXPECT_EQ(window.number->text(), u"7");
    QApplication::clipboard()->setText(QStringLiteral("42"));
    CtrlKey(window.number, 'V');
    EXPECT_EQ(window.number->text(), u"742");
}

struct ShortCutCase
{
    const char* name;
    bool moreEdit;
    // When true, the menu was shown for the box, which makes the box the target.
    bool shown; // the menu was shown for the box
    int key;
    Qt::KeyboardModifiers shift;
    // True when EditMenuShortCut is expected to set the key to 0.
    bool consumed;
};

void PrintTo(const ShortCutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortCuts : public EditMenuFixture, public ::testing::WithParamInterface<ShortCutCase>
{
};

TEST_P(ShortCuts, WhichKeysAreConsumed)
{
    const auto& c = GetParam();
    QLineEdit* edit = c.moreEdit ? static_cast<QLineEdit*>(window.number) : window.plain;
    Focus(edit, QStringLiteral("123"))->setSelection(0, 1);
    QApplication::clipboard()->setText(QStringLiteral("5"));
    if (c.shown) Popup(edit);
    int key = c.key;
    // Called directly rather than through the window's filter, so only the change to key is
    // checked.
    edition.EditMenuShortCut(key, c.shift);
    EXPECT_EQ(key, c.consumed ? 0 : c.key);
}

// Ctrl+A and Ctrl+U are taken only with a target and with Ctrl alone; Ctrl+Z is always left to the
// box; Ctrl+C, X and V are taken for the number box but left to a plain box.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortCuts,
    ::testing::Values(
        ShortCutCase{"Ctrl+A without a target", false, false, Qt::Key_A, Qt::ControlModifier, false},
        ShortCutCase{"Ctrl+A", false, true, Qt::Key_A, Qt::ControlModifier, true},
        ShortCutCase{"Ctrl+Shift+A", false, true, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, false},
        ShortCutCase{"A alone", false, true, Qt::Key_A, Qt::NoModifier, false},
        ShortCutCase{"Ctrl+U", false, true, Qt::Key_U, Qt::ControlModifier, true},
        ShortCutCase{"Ctrl+Z is left to the box", false, true, Qt::Key_Z, Qt::ControlModifier, false},
        ShortCutCase{"Ctrl+C on a plain box", false, true, Qt::Key_C, Qt::ControlModifier, false},
        ShortCutCase{"Ctrl+X on a plain box", false, true, Qt::Key_X, Qt::ControlModifier, false},
        ShortCutCase{"Ctrl+V on a plain box", false, true, Qt::Key_V, Qt::ControlModifier, false},
        ShortCutCase{"Ctrl+C on a number box", true, true, Qt::Key_C, Qt::ControlModifier, true},
        ShortCutCase{"Ctrl+X on a number box", true, true, Qt::Key_X, Qt::ControlModifier, true},
        ShortCutCase{"Ctrl+V on a number box", true, true, Qt::Key_V, Qt::ControlModifier, true}));
