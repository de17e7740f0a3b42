// The main window's commands as the user starts them: the menu bar, the tool
// bar and the grid's pop-up menu with its shortcuts, which commands follow
// the selected row, which follow the private contacts' access, and the
// small commands the main window runs itself.
#include "MainFixture.h"
#include "UrlRecorder.h"
#include "addressbook/GrilleRep.h"
#include "shared/FilePerso.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fills only the record number and the two names; the names are decoded from UTF-8 so that
// accented ones such as "Zoé" survive.
TDataPerso Contact(qint32 numFiche, const char* nom, const char* prenom)
{
    TDataPerso rec;
    rec.NumFiche = numFiche;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QString::fromUtf8(prenom);
    return rec;
}

// Every action of the window (menu bar and pop-up) and every tool button, by name.
QStringList AllCommandNames(TFiche_Repertoire& main)
{
    // Separators and unnamed actions are skipped, so the list holds only the commands a user can
    // start.
    QStringList names;
    for (QAction* action : main.findChildren<QAction*>())
        if (!action->objectName().isEmpty() && !action->isSeparator()) names << action->objectName();
    // Only tool buttons whose names begin with "Bouton_" are counted; any other button inside the
    // tool bar is left out.
    for (QToolButton* button :
         main.findChild<QToolBar*>(QStringLiteral("MainToolBar"))->findChildren<QToolButton*>())
        if (button->objectName().startsWith(QLatin1String("Bouton_"))) names << button->objectName();
    return names;
}

bool IsEnabled(TFiche_Repertoire& main, const QString& name)
{
    // Action gives null for a name that is no action, and the lookup then falls back to the tool
    // buttons.
    if (QAction* action = main.Action(name)) return action->isEnabled();
    return main.ToolButton(name)->isEnabled();
}

// A window with three contacts, shown and activated; the password prompt
// (when a password is set) answers with Answer.
std::unique_ptr<TFiche_Repertoire> StartMain(TMainWorld& w, bool withPassWord = false, int answer = mrCancel)
{
    w.QuietSettings();
    QByteArray bytes;
    // The three contacts are encoded one after another into a single Filepers.fic before the
    // window is made, so the grid loads them at creation.
    for (const TDataPerso& rec :
         {Contact(1, "MARTIN", "Paul"), Contact(2, "DURAND", "Zoé"), Contact(3, "BERNARD", "Luc")})
        bytes += rec.encode();
    WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), bytes);
    if (withPassWord) w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), 3));
    TRepertoireHooks hooks;
    // The hook returns the fixed answer in place of showing the password prompt, so the test never
    // blocks on it.
    hooks.AskPassWord = [answer](TFiche_Repertoire&, int) { return answer; };
    auto main = w.MakeMain(hooks);
    // Callers check for null: a window that cannot be shown and activated cannot take the focus or
    // the keys the tests send.
    if (!w.ShowAndActivate(*main)) return nullptr;
    return main;
}

} // namespace

// ---- One connection per command -----------------------------------------------

namespace {

// Each command with the other places that start it; a null Popup or Button means the command has
// no such place.
struct TRoute
{
    const char* Command;
    const char* Popup;
    const char* Button;
};

// Where each command starts besides its menu item.
const TRoute kRoutes[] = {
    {"M_Memo", nullptr, "Bouton_Memo"},
    {"M_Recupere", nullptr, "Bouton_Recuperer"},
    {"M_Ajouter", "PM_Ajouter", "Bouton_Ajouter"},
    {"M_Enlever", "PM_Enlever", "Bouton_Effacer"},
    {"M_Visualiser", "PM_Visualiser", "Bouton_Visualiser"},
    {"M_Modifier", "PM_Modifier", "Bouton_Modifier"},
    {"M_Dupliquer", "PM_Dupliquer", nullptr},
    {"M_Telephones", "PM_Telephones", "Bouton_Telephones"},
    {"M_ImprimeFiche", "PM_ImprimeFiche", "Bouton_ImprimeFiche"},
    {"M_ImprimeEnveloppe", "PM_ImprimeEnveloppe", nullptr},
    {"M_PassWord", nullptr, "Bouton_PassWord"},
    {"M_ConfigLogiciel", nullptr, "Bouton_Options"},
    {"M_Imprimer", nullptr, nullptr},
    {"M_ShowDates", nullptr, nullptr},
    {"M_Sauve", nullptr, nullptr},
};

} // namespace

TEST(CommandRouting, OneConnectionRunsTheCommandOnceFromEachOfItsPlaces)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    // The windows the commands already connected open are of no interest
    // here: each is closed as soon as it shows.
    QTimer closer;
    // Polls every 10 ms and closes whatever modal window is active, so commands that still open
    // their usual windows cannot block the loop.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(10);
    QHash<QString, int> runs;
    for (const TRoute& r : kRoutes) {
        const QString name = QString::fromLatin1(r.Command);
        // Each command gets one counter; a place that is wired to the wrong command would make two
        // names appear in runs.
        main->ConnectCommand(name, [&runs, name] { ++runs[name]; });
    }
    for (const TRoute& r : kRoutes) {
        SCOPED_TRACE(r.Command);
        runs.clear();
        // Starts at 1 for the menu item, which every route has; the pop-up item and the tool
        // button each add one when present.
        int places = 1;
        main->Action(QString::fromLatin1(r.Command))->trigger();
        if (r.Popup) {
            main->Action(QString::fromLatin1(r.Popup))->trigger();
            ++places;
        }
        if (r.Button) {
            main->ToolButton(QString::fromLatin1(r.Button))->click();
            ++places;
        }
        EXPECT_EQ(runs.value(QString::fromLatin1(r.Command)), places);
        // A single key in runs shows that none of the command's places reached another command.
        EXPECT_EQ(runs.size(), 1); // no other command ran
    }
}

// A connection made with a context object ends when that object is destroyed, so only the click
// before the reset counts.
TEST(CommandRouting, TheConnectionEndsWithItsContext)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    int runs = 0;
    auto context = std::make_unique<QObject>();
    main->ConnectCommand(QStringLiteral("M_Telephones"), context.get(), [&runs] { ++runs; });
    main->ToolButton(QStringLiteral("Bouton_Telephones"))->click();
    context.reset();
    // After the context is gone neither the tool button nor the pop-up item may run the counter.
    main->ToolButton(QStringLiteral("Bouton_Telephones"))->click();
    main->Action(QStringLiteral("PM_Telephones"))->trigger();
    EXPECT_EQ(runs, 1);
}

TEST(CommandRouting, MenusHoldEveryCommandInTheirOrder)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    QStringList menus;
    // Each top-level menu is flattened to "title:items", with separators written as "-", so a
    // single comparison checks both the grouping and the order.
    for (QAction* top : main->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1"))->actions()) {
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        menus << top->text() + QLatin1Char(':') + items.join(QLatin1Char(' '));
    }
    EXPECT_EQ(
        menus,
        QStringList({
            QStringLiteral(
                "&Fichiers:M_Memo M_ShowMemo - M_ShowDates M_SearchNumber - M_Recupere M_Supprimer - "
                "M_Quitter"),
            QStringLiteral(
                "&Gestion des fiches:M_Ajouter M_Enlever M_Visualiser M_Modifier M_Dupliquer M_Telephones"),
            QStringLiteral("&Impressions:M_Imprimer M_ImprimeFiche - M_ImprimeEnveloppe - M_ConfigImpression "
                           "M_ConfigImprimante"),
            QStringLiteral(
                "&Options:M_PassWord - M_ConfigLogiciel - M_Fetes M_AfficherFetes - M_AfficherAlerte"),
            QStringLiteral("O&utils:M_Datesfetes - M_Sauve M_Restaure - M_Import M_Export - M_Reindexation"),
            QStringLiteral(
                "&Aide:M_Aide M_AideMemo M_ShowAstuces M_Astuces - SiteQuelso Contact - M_Apropos"),
        }));
    QStringList popup;
    for (QAction* item : main->PopupMenu1()->actions())
        popup << (item->isSeparator() ? QStringLiteral("-")
                                      : item->objectName() + QLatin1Char('=') + item->shortcut().toString());
    EXPECT_EQ(popup.join(QLatin1Char(' ')),
              u"PM_Ajouter=Ctrl+A PM_Enlever=Del PM_Visualiser=Ctrl+V PM_Modifier=Ctrl+M PM_Dupliquer=Ctrl+D "
              u"PM_Telephones=F3 - PM_ImprimeFiche=Ctrl+I PM_ImprimeEnveloppe=F12");
}

// ---- Commands on the selected contact ---------------------------------------------

TEST(SelectedContactCommands, DisablingTouchesExactlyTheSeventeenAndEnablingBringsThemBack)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    const QStringList all = AllCommandNames(*main);
    // More than 50 names guards against a lookup that finds almost nothing, and every command must
    // start out enabled.
    ASSERT_GT(all.size(), 50);
    for (const QString& name : all)
        ASSERT_TRUE(IsEnabled(*main, name)) << name.toStdString();

    // Disabling edition must reach only the commands that need a selected contact: five tool
    // buttons and six items each in the menu and the pop-up; adding a contact and printing an
    // envelope stay enabled.
    main->MenuEditionEnabled(false);
    QSet<QString> disabled;
    for (const QString& name : all)
        if (!IsEnabled(*main, name)) disabled << name;
    const QSet<QString> seventeen = {
        QStringLiteral("Bouton_Effacer"),    QStringLiteral("Bouton_Visualiser"),
        QStringLiteral("Bouton_Modifier"),   QStringLiteral("Bouton_ImprimeFiche"),
        QStringLiteral("Bouton_Telephones"), QStringLiteral("M_Visualiser"),
        QStringLiteral("M_Modifier"),        QStringLiteral("M_Dupliquer"),
        QStringLiteral("M_Enlever"),         QStringLiteral("M_ImprimeFiche"),
        QStringLiteral("M_Telephones"),      QStringLiteral("PM_Visualiser"),
        QStringLiteral("PM_Modifier"),       QStringLiteral("PM_Dupliquer"),
        QStringLiteral("PM_Enlever"),        QStringLiteral("PM_ImprimeFiche"),
        QStringLiteral("PM_Telephones")};
    EXPECT_EQ(disabled, seventeen);

    // Enabling edition again must leave every command enabled, including the ones it never
    // disabled.
    main->MenuEditionEnabled(true);
    for (const QString& name : all)
        EXPECT_TRUE(IsEnabled(*main, name)) << name.toStdString();
}

namespace {

struct TShortcutCase
{
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Command;
    bool OnAnEmptyRow; // the command runs with no name on the row too
};

// Lets Google Test print a case by its short name in failure messages.
void PrintTo(const TShortcutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GridShortcut : public ::testing::TestWithParam<TShortcutCase>
{
};

} // namespace

TEST_P(GridShortcut, ReachesItsCommandWhileTheGridHasTheFocus)
{
    const TShortcutCase c = GetParam();
    TMainWorld w;
    auto main = StartMain(w);
    ASSERT_NE(main, nullptr);
    QHash<QString, int> runs;
    // Counters on all eight pop-up commands let the test check that a key reaches its own command
    // and none of the others.
    for (const char* name : {"M_Ajouter", "M_Enlever", "M_Visualiser", "M_Modifier", "M_Dupliquer",
                             "M_Telephones", "M_ImprimeFiche", "M_ImprimeEnveloppe"})
        main->ConnectCommand(QString::fromLatin1(name), [&runs, name] { ++runs[QString::fromLatin1(name)]; });
    QTableView* grid = main->Grille_Rep();
    grid->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return grid->hasFocus(); }));
    // Puts the focus cell on the second contact, so the commands that need a named row can run.
    grid->setCurrentIndex(main->GridModel()->index(1, 1));

    // The phone numbers' window is the main window's own: it opens as well.
    if (QLatin1String(c.Command) == QLatin1String("M_Telephones"))
        AnswerNextModal([](QWidget* modal) { modal->close(); });
    QTest::keyClick(grid, Qt::Key(c.Key), c.Modifiers);
    // Exactly one command must have run, and it must have run once.
    EXPECT_EQ(runs, (QHash<QString, int>{{QString::fromLatin1(c.Command), 1}}));
    EXPECT_EQ(main->SelectedRow(), 2); // the grid did not take the key for itself
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);

    runs.clear();
    // Row 8 lies below the three contacts; only the commands whose case sets OnAnEmptyRow run
    // there, namely adding a contact and printing an envelope.
    grid->setCurrentIndex(main->GridModel()->index(8, 1)); // below the names
    QTest::keyClick(grid, Qt::Key(c.Key), c.Modifiers);
    EXPECT_EQ(runs.value(QString::fromLatin1(c.Command)), c.OnAnEmptyRow ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridShortcut,
    ::testing::Values(TShortcutCase{"CtrlA", Qt::Key_A, Qt::ControlModifier, "M_Ajouter", true},
                      TShortcutCase{"Del", Qt::Key_Delete, Qt::NoModifier, "M_Enlever", false},
                      TShortcutCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, "M_Visualiser", false},
                      TShortcutCase{"CtrlM", Qt::Key_M, Qt::ControlModifier, "M_Modifier", false},
                      TShortcutCase{"CtrlD", Qt::Key_D, Qt::ControlModifier, "M_Dupliquer", false},
                      TShortcutCase{"F3", Qt::Key_F3, Qt::NoModifier, "M_Telephones", false},
                      TShortcutCase{"CtrlI", Qt::Key_I, Qt::ControlModifier, "M_ImprimeFiche", false},
                      TShortcutCase{"F12", Qt::Key_F12, Qt::NoModifier, "M_ImprimeEnveloppe", true}),
    [](const ::testing::TestParamInfo<TShortcutCase>& info) { return std::string(info.param.Name); });

TEST(SelectedContactCommands, PopupShortcutsDoNothingOutsideTheGrid)
{
    TMainWorld w;
    auto main = StartMain(w);
    ASSERT_NE(main, nullptr);
    int adds = 0;
    main->ConnectCommand(QStringLiteral("M_Ajouter"), [&adds] { ++adds; });
    // With the focus on the letter tabs instead of the grid, Ctrl+A must not reach the add
    // command.
    QTabBar* tabs = main->TabControl1();
    tabs->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return tabs->hasFocus(); }));
    QTest::keyClick(tabs, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(adds, 0);
}

// ---- Private contacts' commands -----------------------------------------------------

TEST(PrivateCommands, StayDisabledForTheWholeRunAfterAFailedPassword)
{
    TMainWorld w;
    // The mrNone answer leaves private access closed for the rest of the run.
    auto main = StartMain(w, true, mrNone); // three wrong entries
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(w.d().PrivateAccess);
    int runs = 0;
    for (const char* name : {"M_PassWord", "M_Recupere", "M_Supprimer"})
        main->ConnectCommand(QString::fromLatin1(name), [&runs] { ++runs; });

    // What happens in a session: letter tabs, selections, a refreshed list,
    // the colours brought up to date.
    main->TabControl1()->setCurrentIndex(2);
    main->TabControl1()->setCurrentIndex(0);
    main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(1, 1));
    main->MenuEditionEnabled(true);
    main->ListUpDate();
    main->UpDateColors();

    for (const char* name :
         {"M_PassWord", "M_Recupere", "M_Supprimer", "Bouton_PassWord", "Bouton_Recuperer"})
        EXPECT_FALSE(IsEnabled(*main, QString::fromLatin1(name))) << name;
    // Starting them from a menu item or a tool button must run none of the counters connected
    // above.
    main->Action(QStringLiteral("M_Supprimer"))->trigger();
    main->ToolButton(QStringLiteral("Bouton_Recuperer"))->click();
    main->ToolButton(QStringLiteral("Bouton_PassWord"))->click();
    EXPECT_EQ(runs, 0);
}

TEST(PrivateCommands, EnabledWithTheRightPassword)
{
    TMainWorld w;
    // With the mrOk answer, private access is granted and all five of its commands are enabled.
    auto main = StartMain(w, true, mrOk);
    ASSERT_NE(main, nullptr);
    for (const char* name :
         {"M_PassWord", "M_Recupere", "M_Supprimer", "Bouton_PassWord", "Bouton_Recuperer"})
        EXPECT_TRUE(IsEnabled(*main, QString::fromLatin1(name))) << name;
}

// ---- Small commands of the main window itself ----------------------------------------

TEST(SmallCommands, MakersPagesOpenSilentlyFromTheMenuAndWithTheStandardMessageFromTheLogo)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    // The address is set after the window is made, so the commands read it when they run, not at
    // creation.
    w.d().WWWUrl = QStringLiteral("https://www.example.org/k5/");
    main->Action(QStringLiteral("SiteQuelso"))->trigger();
    main->Action(QStringLiteral("Contact"))->trigger();
    auto* logo = main->findChild<QLabel*>(QStringLiteral("I_Logo"));
    QTest::mouseClick(logo, Qt::LeftButton);
    // Three openings: the site from the menu, the contact address, then the site again from the
    // logo.
    ASSERT_EQ(w.OpenedUrls.size(), 3);
    EXPECT_EQ(w.OpenedUrls[0], QUrl(QStringLiteral("https://www.example.org/k5/")));
    // Only the scheme of the contact address is checked here.
    EXPECT_EQ(w.OpenedUrls[1].scheme(), u"https");
    EXPECT_EQ(w.OpenedUrls[2], w.OpenedUrls[0]);
    EXPECT_TRUE(w.messages.Boxes.isEmpty());

    // A desktop that cannot open it: only the logo says so.
    TUrlRecorder refuse(false);
    // While opening fails, the two menu items fail without a message and only the click on the
    // logo reports it.
    main->Action(QStringLiteral("SiteQuelso"))->trigger();
    main->Action(QStringLiteral("Contact"))->trigger();
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    QTest::mouseClick(logo, Qt::LeftButton);
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    // The message puts a carriage return between its text and the address.
    EXPECT_EQ(w.messages.Boxes[0].Text,
              QStringLiteral("Impossible d'ouvrir la page :\rhttps://www.example.org/k5/"));
}

TEST(SmallCommands, AnAddressOfTheSettingsFileThatIsNoWebPageIsNeverOpened)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    // None of these addresses may open, whether started from the menu or from the logo.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm"}) {
        w.d().WWWUrl = QString::fromLatin1(address);
        main->Action(QStringLiteral("SiteQuelso"))->trigger();
        QTest::mouseClick(main->findChild<QLabel*>(QStringLiteral("I_Logo")), Qt::LeftButton);
    }
    EXPECT_TRUE(w.OpenedUrls.isEmpty());
    // The menu item stays silent on such an address, while each of the three logo clicks shows one
    // box.
    EXPECT_EQ(w.messages.Boxes.size(), 3); // one from each click on the logo, none from the menu
}

TEST(SmallCommands, ViewerHelpOpensTheViewersHelpAtItsWindowsTopic)
{
    TMainWorld w;
    w.QuietSettings();
    // The help page is written under ProgramDir before the window exists; the command must open it
    // at its "5" anchor.
    WriteFileBytes(w.ProgramDir + QStringLiteral("Aide/Memo/index.html"),
                   "<html><body><a name=\"5\"></a>Alarmes</body></html>");
    auto main = w.MakeMain();
    main->Action(QStringLiteral("M_AideMemo"))->trigger();
    THelpWindow* help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Browser()->source().path().endsWith(QLatin1String("Aide/Memo/index.html")));
    EXPECT_EQ(help->Browser()->source().fragment(), u"5");
    help->close();
}

TEST(SmallCommands, CheckItemsFollowTheirOptions)
{
    TMainWorld w;
    // The settings start with ShowDay=1, so the name days' check item starts checked.
    w.QuietSettings("ShowDay=1\r\n");
    auto main = w.MakeMain();
    QAction* showDay = main->Action(QStringLiteral("M_AfficherFetes"));
    QAction* showTips = main->Action(QStringLiteral("M_ShowAstuces"));
    ASSERT_TRUE(showDay->isChecked());
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_FALSE(showTips->isChecked()); // ShowHelp=0

    // Each trigger flips the check mark and OptShowHelp together, so the option follows the item
    // at once.
    showTips->trigger();
    EXPECT_TRUE(showTips->isChecked());
    EXPECT_TRUE(w.d().OptShowHelp);
    showTips->trigger();
    EXPECT_FALSE(w.d().OptShowHelp);

    // The name days' check mark is the setting: written at close, not before.
    const QByteArray before = ReadFileBytes(w.IniFile());
    showDay->trigger();
    EXPECT_FALSE(main->ShowDay());
    // Turning the name days off changes ShowDay() at once but leaves the settings file untouched
    // until the window closes.
    EXPECT_EQ(ReadFileBytes(w.IniFile()), before);
    main->close();
    EXPECT_TRUE(ReadFileBytes(w.IniFile()).contains("ShowDay=0"));
}
