#include "shared/widgets/HelpContext.h"
#include "TestEnv.h"
#include "shared/widgets/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

class FormHelp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString aide = env.TempDir() + QStringLiteral("Aide/");
        ASSERT_TRUE(WriteFileBytes(aide + QStringLiteral("Kestrova/index.html"),
                                   "<html><body><a name=\"7\"></a>Fiche<a name=\"12\"></a>Nom</body></html>"));
        SetApplicationHelpFile(aide + QStringLiteral("Kestrova.chm"));

        form.setObjectName(QStringLiteral("Form"));
        auto* layout = new QVBoxLayout(&form);
        withId = new QLineEdit(&form);
        withoutId = new QLineEdit(&form);
        layout->addWidget(withId);
        layout->addWidget(withoutId);
        SetHelpContext(&form, 7);
        SetHelpContext(withId, 12);
    }
    void TearDown() override
    {
        if (THelpWindow* w = CurrentHelpWindow()) delete w;
        SetApplicationHelpFile(QString());
    }
    QString OpenedAnchor() const
    {
        THelpWindow* w = CurrentHelpWindow();
        return w ? w->Browser()->source().fragment() : QString();
    }
    void ShowAndFocus(QWidget* control)
    {
        form.show();
        form.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }

    TTestEnv env;
    QDialog form;
    QLineEdit* withId = nullptr;
    QLineEdit* withoutId = nullptr;
};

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

TEST_F(FormHelp, F1OpensTheFocusedControlsIdElseTheFormsId)
{
    InstallFormHelp(&form);
    ShowAndFocus(withId);
    QTest::keyClick(withId, Qt::Key_F1);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("12"));

    delete CurrentHelpWindow();
    ShowAndFocus(withoutId);
    EXPECT_EQ(FocusedHelpContext(&form), 7);
    QTest::keyClick(withoutId, Qt::Key_F1);
    EXPECT_EQ(OpenedAnchor(), QStringLiteral("7"));
}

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
    InstallFormHelp(&form, [&asked] { ++asked; });
    ShowAndFocus(withId);
    QTest::keyClick(withId, Qt::Key_F1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CurrentHelpWindow(), nullptr);

    // F1 in another window is not this form's.
    QLineEdit other;
    other.show();
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(asked, 1);
}

TEST_F(FormHelp, NoIdNoHelp)
{
    SetHelpContext(&form, 0);
    InstallFormHelp(&form);
    ShowAndFocus(withoutId);
    QTest::keyClick(withoutId, Qt::Key_F1);
    EXPECT_EQ(CurrentHelpWindow(), nullptr);
}

} // namespace
