/*
 * Tests the help-context ids that widgets and actions carry, and how a form answers F1, the
 * title-bar help button and F1 on a menu item. The FormHelp fixture writes one help page with
 * anchors "7" and "12" into a temporary folder and sets the application help file. It builds a
 * dialog that holds the id 7, with one line edit that holds 12 and one that holds none. Each test
 * installs the form's help, focuses a control, presses a key and reads the fragment of the help
 * window's page to learn which topic opened.
 */
#include "shared/widgets/HelpContext.h"
#include "TestEnv.h"
#include "shared/widgets/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

class FormHelp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A help file named X.chm is read from the folder X/ beside it, so the page must be
        // written there before the help file is set.
        const QString aide = env.TempDir() + QStringLiteral("Aide/");
        ASSERT_TRUE(
            WriteFileBytes(aide + QStringLiteral("Kestrova/index.html"),
                           "<html><body><a name=\"7\"></a>Fiche<a name=\"12\"></a>Nom</body></html>"));
        SetApplicationHelpFile(aide + QStringLiteral("Kestrova.chm"));

        form.setObjectName(QStringLiteral("Form"));
        auto* layout = new QVBoxLayout(&form);
        withId = new QLineEdit(&form);
        withoutId = new QLineEdit(&form);
        layout->addWidget(withId);
        layout->addWidget(withoutId);
        // The form holds 7 and withId holds 12, while withoutId holds nothing, so F1 there has to
        // fall back to the form's 7.
        SetHelpContext(&form, 7);
        SetHelpContext(withId, 12);
    }
    void TearDown() override
    {
        // The help window is shared, so a window left open would be reused by the next test and
        // would still show this test's page.
        if (THelpWindow* w = CurrentHelpWindow()) delete w;
        // Clearing the help file keeps later tests from looking up ids in this test's temporary
        // folder.
        SetApplicationHelpFile(QString());
    }
    QString OpenedAnchor() const
    {
        THelpWindow* w = CurrentHelpWindow();
        // When no window is open the result is an empty string, so a check for "12" fails instead
        // of dereferencing null.
        return w ? w->Browser()->source().fragment() : QString();
    }
    void ShowAndFocus(QWidget* control)
    {
        form.show();
        form.activateWindow();
        // A key click reaches the focused control only once the form is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        control->setFocus();
        // This lets the focus change be delivered before the test sends its key.
        QApplication::processEvents();
    }

    TTestEnv env;
    QDialog form;
    QLineEdit* withId = nullptr;
    QLineEdit* withoutId = nullptr;
};

// HelpContext reads only the object's own id, with 0 for none and for null. InheritedHelpContext
// takes the nearest ancestor's nonzero id, so grandChild sees 100 until child is given 40.
TEST(HelpContextIds, OwnAndInherited)
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    auto* grandChild = new QWidget(child);
    QAction action(nullptr);
    EXPECT_EQ(HelpContext(&parent), 0);
    EXPECT_EQ(InheritedHelpContext(grandChild), 0);
    SetHelpContext(&parent, 100);
    SetHelpContext(&action, 35);
    EXPECT_EQ(HelpContext(&action), 35);
    EXPECT_EQ(HelpContext(child), 0);
    EXPECT_EQ(InheritedHelpContext(grandChild), 100);
    SetHelpContext(child, 40);
    EXPECT_EQ(InheritedHelpContext(grandChild), 40);
    // A window's id is not handed to the dialogs it owns.
    QDialog dialog(&parent);
    EXPECT_EQ(InheritedHelpContext(&dialog), 0);
    EXPECT_EQ(HelpContext(nullptr), 0);
}

// The second press has no id on its control, so FocusedHelpContext falls back to the form's 7.
TEST_F(FormHelp, F1OpensTheFocusedControlsIdElseTheFormsId)
{
    InstallFormHelp(&form);
    ShowAndFocus(withId);
    QTest::keyClick(withId, Qt::Key_F1);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("12"));

    // Deleting the first window means that an empty anchor, not the old 12, shows up if the second
    // press opens nothing.
    delete CurrentHelpWindow();
    ShowAndFocus(withoutId);
    EXPECT_EQ(FocusedHelpContext(&form), 7);
    QTest::keyClick(withoutId, Qt::Key_F1);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("7"));
}

// EnterWhatsThisMode is the event that Qt's title-bar help button sends. The form is expected to
// answer it with the focused control's topic, as it does for F1.
TEST_F(FormHelp, TitleBarHelpButtonAsksLikeF1)
{
    InstallFormHelp(&form);
    ShowAndFocus(withId);
    QEvent enter(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(&form, &enter);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("12"));
}

TEST_F(FormHelp, AHandlerReplacesTheRuleAndOtherWindowsAreLeftAlone)
{
    int asked = 0;
    // When a handler is given, F1 calls the handler instead of opening help, so no help window may
    // exist afterwards.
    InstallFormHelp(&form, [&asked] { ++asked; });
    ShowAndFocus(withId);
    QTest::keyClick(withId, Qt::Key_F1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CurrentHelpWindow(), nullptr);

    // F1 in another window is not this form's.
    QLineEdit other;
    other.show();
    // This line edit is a window of its own, so its F1 must not reach the form's handler and the
    // count stays at 1.
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(asked, 1);
}

TEST_F(FormHelp, NoIdNoHelp)
{
    // With the form's id at 0 and no id on withoutId, there is no topic to show and no window may
    // open.
    SetHelpContext(&form, 0);
    InstallFormHelp(&form);
    ShowAndFocus(withoutId);
    QTest::keyClick(withoutId, Qt::Key_F1);
    EXPECT_EQ(CurrentHelpWindow(), nullptr);
}

TEST_F(FormHelp, F1OnAHighlightedMenuItemOpensTheItemsTopic)
{
    InstallFormHelp(&form);
    auto* bar = new QMenuBar(&form);
    QMenu* fichier = bar->addMenu(QStringLiteral("Fichier"));
    QAction* imprimer = fichier->addAction(QStringLiteral("Imprimer"));
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    QMenu* outils = fichier->addMenu(QStringLiteral("Outils"));
    QAction* options = outils->addAction(QStringLiteral("Options"));
    SetHelpContext(imprimer, 12);
    SetHelpContext(options, 7);
    ShowAndFocus(withId);

    // The menu is a separate popup window, so F1 goes to the menu with the item highlighted. The
    // item's topic is expected to open and the menu to close.
    const auto pressF1On = [](QMenu* menu, QAction* item) {
        menu->popup(QPoint(10, 10));
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
    };
    pressF1On(fichier, imprimer);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("12"));
    EXPECT_FALSE(fichier->isVisible());

    delete CurrentHelpWindow();
    // The parent menu is opened first so that the submenu pops up nested under it. Both menus are
    // expected to close.
    fichier->popup(QPoint(10, 10));
    pressF1On(outils, options); // a submenu
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("7"));
    EXPECT_FALSE(outils->isVisible());
    EXPECT_FALSE(fichier->isVisible());

    delete CurrentHelpWindow();
    // Focus is put back on withId because the fallback below goes by the focused control's id, 12.
    ShowAndFocus(withId);
    pressF1On(fichier, quitter); // no id of its own: the form's rule
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("12"));

    // A menu of another window is not this form's.
    delete CurrentHelpWindow();
    // This menu belongs to a widget outside the form, so its item's id 12 must open nothing.
    QWidget other;
    QMenu otherMenu(&other);
    QAction* elsewhere = otherMenu.addAction(QStringLiteral("Ailleurs"));
    SetHelpContext(elsewhere, 12);
    pressF1On(&otherMenu, elsewhere);
    EXPECT_EQ(CurrentHelpWindow(), nullptr);
    // Closing the popup keeps it from staying open into later tests.
    otherMenu.close();
}

} // namespace
