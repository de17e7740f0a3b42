/*
 * Tests the help window. It checks how a help file and a numeric id map to a page URL, and how the
 * one shared window opens, is reused, follows links and behaves beside modal dialogs. The Help
 * fixture writes a help folder of two pages and a second folder for another help file, then sets
 * the application help file. Page builds the expected local-file URL, with a fragment only when an
 * anchor is given. TMessageRecorder captures warning boxes and TUrlRecorder captures URLs sent to
 * the user's browser. TearDown deletes the window and clears the help file so that each test
 * starts without one.
 */
#include "shared/widgets/HelpWindow.h"
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "UrlRecorder.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include "ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

namespace {

class Help : public ::testing::Test
{
protected:
    void SetUp() override
    {
        aide = env.TempDir() + QStringLiteral("Aide/");
        // The index holds anchors 5 and 50, the second written as an upper-case tag with single
        // quotes. It also holds a relative link to topic 12 and an external web link, while the
        // second page holds anchor 12.
        ASSERT_TRUE(
            WriteFileBytes(aide + QStringLiteral("Kestrova/index.html"),
                           "<html><head><title>Aide de Kestrova</title></head><body>"
                           "<h1>Sommaire</h1><a href=\"sujets.html#12\">Options</a>"
                           "<a href=\"https://www.exemple.fr/\">Site</a>"
                           "<a name=\"5\"></a><h2>Fiche</h2><A NAME='50'></A><h2>Autre</h2></body></html>"));
        ASSERT_TRUE(WriteFileBytes(aide + QStringLiteral("Kestrova/sujets.html"),
                                   "<html><body><p>x</p><a name=\"12\"></a><h2>Options</h2></body></html>"));
        // A second help folder, so that a bare help file name can be resolved beside the
        // application's help file.
        ASSERT_TRUE(WriteFileBytes(aide + QStringLiteral("Memo/index.html"),
                                   "<html><body><a name=\"5\"></a>Alarme</body></html>"));
        SetApplicationHelpFile(aide + QStringLiteral("Kestrova.chm"));
    }
    void TearDown() override
    {
        if (THelpWindow* w = CurrentHelpWindow()) delete w;
        SetApplicationHelpFile(QString());
    }
    QUrl Page(const char* rel, const char* anchor = nullptr) const
    {
        // An unknown id is expected to give the index with no fragment, which is Page with no
        // anchor.
        QUrl url = QUrl::fromLocalFile(aide + QString::fromUtf8(rel));
        if (anchor) url.setFragment(QString::fromUtf8(anchor));
        return url;
    }

    TTestEnv env;
    QString aide;
    TMessageRecorder boxes;
};

// Each id is looked up as an anchor name across the folder's pages. Id 12 exists only in
// sujets.html, and id 50 shows that the tag and attribute are matched without regard to case.
TEST_F(Help, EachIdIsAnAnchorInOneOfTheFoldersPages)
{
    const QString chm = aide + QStringLiteral("Kestrova.chm");
    EXPECT_EQ(HelpTopicUrl(chm, 5), Page("Kestrova/index.html", "5"));
    EXPECT_EQ(HelpTopicUrl(chm, 50), Page("Kestrova/index.html", "50"));
    EXPECT_EQ(HelpTopicUrl(chm, 12), Page("Kestrova/sujets.html", "12"));
    // An unknown id opens the index.
    EXPECT_EQ(HelpTopicUrl(chm, 7), Page("Kestrova/index.html"));
    EXPECT_EQ(HelpTopicUrl(chm, 1), Page("Kestrova/index.html"));
    // The help file's name is matched without regard to case; a bare name
    // lies beside the application's help file.
    EXPECT_EQ(HelpTopicUrl(aide + QStringLiteral("KESTROVA.CHM"), 5), Page("Kestrova/index.html", "5"));
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("Memo.chm"), 5), Page("Memo/index.html", "5"));
    // No index, no help.
    EXPECT_FALSE(HelpTopicUrl(aide + QStringLiteral("Absent.chm"), 5).isValid());
    EXPECT_FALSE(HelpTopicUrl(QString(), 5).isValid());
}

// A second request for another help file must reuse the same window and raise no warning box.
TEST_F(Help, OpensOneWindowAtTheTopicAndReusesIt)
{
    ShowHelpContext(12);
    THelpWindow* window = CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Browser()->source(), Page("Kestrova/sujets.html", "12"));

    ShowHelpContext(5, aide + QStringLiteral("Memo.chm"));
    EXPECT_EQ(CurrentHelpWindow(), window);
    EXPECT_EQ(window->Browser()->source(), Page("Memo/index.html", "5"));
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    // "Sommaire" goes back to the index of the help being read.
    window->findChild<QPushButton*>(QStringLiteral("B_Sommaire"))->click();
    // B_Sommaire goes to the index of the second help file now being read, not of the
    // application's help file.
    EXPECT_EQ(window->Browser()->source(), Page("Memo/index.html"));
}

// The window title comes from the page's <title>. A relative link is resolved against the folder
// of the page being shown.
TEST_F(Help, TitleAndInPageLinks)
{
    ShowHelpContext(5);
    THelpWindow* window = CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Aide de Kestrova");
    Q_EMIT window->Browser()->anchorClicked(QUrl(QStringLiteral("sujets.html#12")));
    EXPECT_EQ(window->Browser()->source(), Page("Kestrova/sujets.html", "12"));
}

// An https link goes once to the user's browser and leaves the help window on the page it was
// showing.
TEST_F(Help, WebLinksGoToTheUsersBrowser)
{
    TUrlRecorder urls;
    const QList<QUrl>& opened = urls.Opened;
    ShowHelpContext(1);
    THelpWindow* window = CurrentHelpWindow();
    ASSERT_NE(window, nullptr);
    Q_EMIT window->Browser()->anchorClicked(QUrl(QStringLiteral("https://www.exemple.fr/")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.exemple.fr/")));
    EXPECT_EQ(window->Browser()->source(), Page("Kestrova/index.html"));
}

// For a missing folder no window opens. One ShowWarning box gives the index path that was tried,
// here Absent.chm giving Absent/index.html, after "\r".
TEST_F(Help, AMissingHelpIsReported)
{
    ShowHelpContext(5, aide + QStringLiteral("Absent.chm"));
    EXPECT_EQ(CurrentHelpWindow(), nullptr);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(boxes.Boxes[0].Text, u"Impossible d'ouvrir l'aide :\r" + aide + u"Absent/index.html");
}

// A click on the help window as the window system gives it, which a modal
// dialog would hold back from a window it blocks.
void ClickInWindow(QWidget* target, const QPoint& pos)
{
    // The click is sent to the top-level QWindow, at the target's point mapped into window
    // coordinates, so it passes the same modal blocking check that a real click does.
    QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(target->window(), pos));
}

// All the work runs in the answer to the dialog's exec, so the help window is used while a modal
// dialog is open. It must appear centred on the dialog, page down from a scroll-bar click, follow
// a clicked link and close with B_Fermer.
TEST_F(Help, UsableBesideTheModalDialogThatAskedAndCentredOnIt)
{
    QByteArray longPage = "<html><body><a name=\"77\"></a><p><a href=\"sujets.html#12\">Options</a></p>";
    // With 300 lines the page is taller than the view, so the scroll bar has room below its
    // handle.
    for (int i = 0; i < 300; ++i)
        longPage += "<p>Ligne de texte</p>";
    ASSERT_TRUE(WriteFileBytes(aide + QStringLiteral("Kestrova/long.html"), longPage + "</body></html>"));

    QDialog dialog;
    dialog.setGeometry(330, 260, 200, 100);
    QPoint centred, helpPlace;
    bool scrolled = false;
    QUrl followed;
    bool closed = false;
    AnswerNextModal([&](QWidget* modal) {
        ShowHelpContext(77);
        QPointer<THelpWindow> help = CurrentHelpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        // The expected place is the dialog's global top-left plus half the difference in size. For
        // example, a dialog 200 wide and a help window 600 wide give an x offset of -200.
        centred = modal->mapToGlobal(QPoint(0, 0)) +
                  QPoint((modal->width() - help->width()) / 2, (modal->height() - help->height()) / 2);
        helpPlace = help->pos();

        // Scrolled a page down with a click in its scroll bar, below the handle.
        QTextBrowser* browser = help->Browser();
        QScrollBar* bar = browser->verticalScrollBar();
        bar->setValue(0);
        // At value 0 the handle sits at the top, so a click at three quarters of the height lands
        // below it and must move the value.
        ClickInWindow(bar, QPoint(bar->width() / 2, bar->height() * 3 / 4));
        scrolled = bar->value() > 0;
        bar->setValue(0);

        // A link followed with the mouse.
        QTextCursor link = browser->document()->find(QStringLiteral("Options"));
        // The cursor is moved three characters into "Options" so that its rectangle lies inside
        // the link text; anchorAt confirms that the point is on the link.
        link.setPosition(link.selectionStart() + 3);
        const QPoint onLink = browser->cursorRect(link).center();
        EXPECT_FALSE(browser->anchorAt(onLink).isEmpty());
        ClickInWindow(browser->viewport(), onLink);
        followed = browser->source();

        // Closed with its button.
        QPushButton* close = help->findChild<QPushButton*>(QStringLiteral("B_Fermer"));
        ClickInWindow(close, close->rect().center());
        // The window may be deleted when it closes, so the QPointer being null also counts as
        // closed.
        closed = help.isNull() || !help->isVisible();
        modal->close();
    });
    // exec returns only after the answer closes the dialog, so the checks below see the values
    // recorded inside it.
    dialog.exec();
    EXPECT_EQ(helpPlace, centred);
    EXPECT_TRUE(scrolled);
    EXPECT_EQ(followed, Page("Kestrova/sujets.html", "12"));
    EXPECT_TRUE(closed);
}

// The anchor is near the end of a page too short to scroll far, yet the heading must still come to
// the top. The loop covers a first showing (88) and a reused window (12).
TEST_F(Help, TheTopicsHeadingReachesTheTopAlsoAtTheEndOfAShortPage)
{
    QByteArray page = "<html><body><h1>Fiche</h1>";
    for (int i = 0; i < 5; ++i)
        page += "<p>Ligne de texte</p>";
    page += "<a name=\"88\"></a><h2>Dernier sujet</h2><p>Fin.</p></body></html>";
    ASSERT_TRUE(WriteFileBytes(aide + QStringLiteral("Kestrova/court.html"), page));
    for (const int id : {88, 12}) { // a first showing, then the window reused
        ShowHelpContext(id);
        THelpWindow* window = CurrentHelpWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTextBrowser* browser = window->Browser();
        const QTextCursor heading =
            browser->document()->find(id == 88 ? QStringLiteral("Dernier sujet") : QStringLiteral("Options"));
        ASSERT_FALSE(heading.isNull());
        // The cursor rectangle is in viewport coordinates, so a top from 0 up to two line heights
        // means the heading is at the top of the view.
        const int top = browser->cursorRect(heading).top();
        EXPECT_GE(top, 0) << id;
        EXPECT_LT(top, browser->fontMetrics().height() * 2) << id;
    }
}

// Help opened over a modal dialog takes the activation. After B_Fermer the modal dialog, not the
// main window, must become active again.
TEST_F(Help, ClosingItGivesTheKeyboardBackToTheModalDialog)
{
    QWidget main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ShowHelpContext(5);
    QPointer<THelpWindow> help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    help->findChild<QPushButton*>(QStringLiteral("B_Fermer"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

// With WA_QuitOnClose cleared, the help window does not count toward Qt's rule of quitting when
// the last window closes. A window that is deleted or only hidden both pass the check after
// CloseHelpWindow.
TEST_F(Help, ItNeverKeepsTheProgramRunningOnItsOwn)
{
    ShowHelpContext(5);
    ASSERT_NE(CurrentHelpWindow(), nullptr);
    EXPECT_FALSE(CurrentHelpWindow()->testAttribute(Qt::WA_QuitOnClose));
    CloseHelpWindow();
    EXPECT_TRUE(CurrentHelpWindow() == nullptr || !CurrentHelpWindow()->isVisible());
}

// Any valid URL means that the shipped help folder has an index, whether or not id 100 is found in
// it.
TEST(ShippedHelp, TheProgramsHelpHasAnIndex)
{
    const QUrl index = HelpTopicUrl(TTestEnv::SourceDir() + QStringLiteral("assets/Aide/Kestrova.chm"), 100);
    ASSERT_TRUE(index.isValid());
    EXPECT_TRUE(index.toLocalFile().endsWith(QStringLiteral("assets/Aide/Kestrova/index.html")));
}

} // namespace
