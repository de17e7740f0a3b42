// The main window through its real widgets: creation, first activation,
// size limits, colour schemes, help ids and close.
#include "DrawnPixels.h"
#include "MainFixture.h"
#include "addressbook/Fiche_Astuces.h"
#include "addressbook/Fiche_Country.h"
#include "addressbook/MenuColors.h"
#include "platform/FileCopy.h"
#include "platform/FolderAccess.h"
#include "shared/DataFolders.h"
#include "shared/IniFile.h"
#include "shared/UtilFil3.h"
#include "shared/gui/Colors.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

// Only the constructor runs here, with no show or activation. The test expects it to fill
// UDeclar's folder and file names from the fixture's Env, read the country and options from the
// ini, and create and open both data files under Persodat, which did not exist before. It must
// also raise no message box.
TEST(MainWindow, CreationSetsFoldersReadsSettingsAndOpensTheDataFiles)
{
    TMainWorld w;
    // The options given here go ahead of the defaults in the [Options] section, so ShowDay=0 is
    // read and ShowDay() must come out false.
    w.QuietSettings("ShowDay=0\r\n");
    auto main = w.MakeMain();
    EXPECT_EQ(w.d().DataRoot, w.DataRoot());
    EXPECT_EQ(w.d().IniFileName, w.IniFile());
    EXPECT_EQ(w.d().LandCountry, u"France");
    EXPECT_FALSE(main->ShowDay());
    EXPECT_TRUE(w.d().PersoFile.IsOpen());
    EXPECT_TRUE(w.d().BirthDayFile.IsOpen());
    EXPECT_TRUE(QFile::exists(w.Persodat() + QStringLiteral("Filepers.fic")));
    EXPECT_TRUE(QFile::exists(w.Persodat() + QStringLiteral("Birthday.fic")));
    EXPECT_EQ(w.d().AstucesFileName, w.Persodat() + QStringLiteral("Astuces.fic"));
    // No Fileper.fic exists anywhere in this world, so there is nothing old to convert.
    EXPECT_FALSE(main->OldFileExists());
    EXPECT_FALSE(w.d().PrinterOk); // no printer set-up was given
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

// A failed copy of one shipped file must produce exactly one warning that names the destination,
// and the start must still copy the rest.
TEST(MainWindow, AFirstStartThatCannotCopyADefaultFileSaysWhich)
{
    TMainWorld w;
    w.QuietSettings();
    // While `copies` lives, every file copy made by the start goes through this lambda instead of
    // the platform copier. The hook is undone when the test ends.
    const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                      const platform::TAskReplace&)>
        copies(platform::FileCopier(),
               [](const QString& from, const QString& to, quint16 flags, const platform::TAskReplace& ask) {
                   // Only sources ending in Kestrova.cfg are made to fail, here the fixture's
                   // Prgdat/Kestrova.cfg. The result carries the destination path that the warning
                   // is built from.
                   if (from.endsWith(QLatin1String("Kestrova.cfg")))
                       return platform::TCopyResult{false, false, to};
                   // Every other copy goes to the real system copy, so files such as Fetes.dat
                   // still arrive.
                   return platform::SystemCopyFiles(from, to, flags, ask);
               });
    auto main = w.MakeMain();
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowWarning");
    // The warning text must be exactly NotCopiedMessage for the one file that failed, the security
    // file, and no other.
    EXPECT_EQ(w.messages.Boxes[0].Text, NotCopiedMessage({w.d().SecurityFileName}));
    // One failed copy does not stop the others: the Fetes file is still in place.
    EXPECT_TRUE(QFile::exists(w.d().FetesFileName));
}

TEST(MainWindow, APasswordFileGoneWhileContactsArePrivateLocksThemWithAWarning)
{
    // Deleted by a sync tool, say: the start does not put the shipped file
    // (no password) back, and says that the private contacts are locked.
    TMainWorld w;
    w.QuietSettings();
    TDataPerso open;
    open.NumFiche = 1;
    open.Nom = QStringLiteral("MARTIN");
    TDataPerso secret = open;
    secret.NumFiche = 2;
    secret.Nom = QStringLiteral("SECRET");
    secret.Prive = true;
    // The contact file holds one open and one private record before the window exists, so the
    // start finds private contacts but no password file in the data folder.
    ASSERT_TRUE(
        WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), open.encode() + secret.encode()));
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // The start must not recreate the password file while private contacts exist.
    EXPECT_FALSE(QFile::exists(w.d().SecurityFileName));
    EXPECT_EQ(w.messages.Texts(), QStringList{QStringLiteral("ShowWarning:") + BadSecurityFileMessage()});
    EXPECT_FALSE(w.d().PrivateAccess);
    // With PrivateAccess off, only the open contact is listed, shown as "NOM/NumFiche".
    EXPECT_EQ(ListedNames(*main), QStringList{QStringLiteral("MARTIN/1")});
}

TEST(MainWindow, OldContactFileIsNoticedWhateverTheCaseOfItsName)
{
    TMainWorld w;
    w.QuietSettings();
    QDir().mkpath(w.Persodat());
    // Written in upper case: on a case-sensitive file system this passes only if the lookup for
    // the old file ignores case.
    ASSERT_TRUE(WriteFileBytes(w.Persodat() + QStringLiteral("FILEPER.FIC"), QByteArray(424, '\0')));
    auto main = w.MakeMain();
    EXPECT_TRUE(main->OldFileExists());
}

TEST(MainWindow, ContactFileThatCannotBeOpenedIsReportedAndTheWindowStillComesUp)
{
    TMainWorld w;
    w.QuietSettings();
    // A folder at the contact file's path makes opening it fail on any system. The old Fileper.fic
    // next to it would otherwise call for a conversion.
    QDir().mkpath(w.Persodat() + QStringLiteral("Filepers.fic")); // a folder in the file's place
    WriteFileBytes(w.Persodat() + QStringLiteral("Fileper.fic"), QByteArray(424, '\0'));
    auto main = w.MakeMain();
    // The conversion is not offered because the new file is not open, even though the old file
    // exists.
    EXPECT_FALSE(main->OldFileExists()); // no conversion into files that are not open
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
    EXPECT_TRUE(w.messages.Boxes[0].Text.contains(QStringLiteral("Filepers.fic")));
    EXPECT_FALSE(w.d().PersoFile.IsOpen());
    // The error is reported once and the window still reaches its first activation.
    EXPECT_TRUE(w.ShowAndActivate(*main));
}

TEST(MainWindow, ADataFolderThatCannotBeWrittenIsReportedWithItsCause)
{
    // A data folder on a locked memory card: the contact file cannot be
    // opened for writing (a folder in its place here, which even the
    // superuser cannot open so), the password file can still be read.
    TMainWorld w;
    w.QuietSettings();
    QDir().mkpath(w.Persodat() + QStringLiteral("Filepers.fic"));
    w.PassWordFile(MakePassWordRecord(QString(), 3));
    QStringList asked;
    // The hook records every folder that the error handling asks about and reports each one as
    // read-only media. The error text should then carry that cause rather than the reinstall
    // advice.
    platform::TScopedHook<platform::TFolderAccess(const QString&)> medium(
        platform::FolderAccess(), [&](const QString& folder) {
            asked << folder;
            return platform::TFolderAccess::ReadOnlyMedium;
        });
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
    const QString text = w.messages.Boxes[0].Text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Impossible d'ouvrir le fichier ") + w.Persodat() +
                                QStringLiteral("Filepers.fic")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("est sur un support en lecture seule"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("réinstaller")));
    // cleanPath drops the trailing slash that Persodat() keeps, so the folder must have been asked
    // about in that cleaned form.
    EXPECT_TRUE(asked.contains(QDir::cleanPath(w.Persodat())));
    EXPECT_TRUE(w.d().PrivateAccess); // the password file was read
}

TEST(MainWindow, WidthIsFixedAndHeightOnlyShrinksDownTo190)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    // This design height is both the window's start height and its maximum.
    const int design = 29 + 43 + 303;
    EXPECT_EQ(main->MaxFormHeight(), design);
    EXPECT_EQ(main->MinFormHeight(), 190);
    EXPECT_EQ(main->size(), QSize(565, design));
    // A larger request is clamped on both axes: the width stays at 565 and the height at the
    // design value.
    main->resize(900, 1200);
    EXPECT_EQ(main->size(), QSize(565, design));
    // A smaller request is clamped to the 190 minimum height. The width does not change.
    main->resize(100, 50);
    EXPECT_EQ(main->size(), QSize(565, 190));
    main->resize(565, 250);
    // Any height between 190 and the design height is kept as asked.
    EXPECT_EQ(main->height(), 250);
}

// ---- First activation ------------------------------------------------------

namespace {

// Counts how often each hook ran. The lambdas capture it by reference, so it must outlive the
// window that holds the hooks.
struct TCalls
{
    int AdresseZone = 0;
    int Conversion = 0;
    QList<int> Passwords; // tries left given to each prompt
};

// Only CreateAdresseZone is set. The other hooks keep the default values of TRepertoireHooks.
TRepertoireHooks CountingHooks(TCalls& calls)
{
    TRepertoireHooks hooks;
    hooks.CreateAdresseZone = [&calls] { ++calls.AdresseZone; };
    return hooks;
}

} // namespace

TEST(MainWindowActivation, FirstStartAsksTheCountryOnceAndStoresIt)
{
    TMainWorld w;
    // The ini has no [Land] section, which the test expects to make the first activation open
    // TFiche_Country.
    WriteFileBytes(w.IniFile(), "[Options]\r\nShowHelp=0\r\nPlaySound=0\r\n"); // no country yet
    TCalls calls;
    auto main = w.MakeMain(CountingHooks(calls));
    // Moving the window to the corner makes the centring check meaningful. ExpectScreenCentred
    // also asserts that the owner is more than 50 pixels from the screen centre.
    main->move(0, 0); // a main window away from the screen's middle
    AnswerNextModal([&main](QWidget* modal) {
        auto* country = qobject_cast<TFiche_Country*>(modal);
        ASSERT_NE(country, nullptr);
        ExpectScreenCentred(modal, main.get());
        modal->findChild<QRadioButton*>(QStringLiteral("RG_Country_2"))->click(); // "Belgique"
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(w.d().LandCountry, u"Belgique");
    // The address-zone hook runs once, after the country is chosen.
    EXPECT_EQ(calls.AdresseZone, 1);
    EXPECT_EQ(main->L_NumFiches()->text(), u"0"); // the name list was built and shown

    // A contact added to the file behind the window's back shows only if the
    // list is built again.
    TDataPerso rec;
    rec.NumFiche = 1;
    rec.Nom = QStringLiteral("MARTIN");
    // The record is appended straight to the file. The name list is not rebuilt, so it must stay
    // empty unless the activation steps run again.
    ASSERT_TRUE(w.d().PersoFile.Append(rec));

    // A dialog opened and closed over the window activates it again: the
    // first-activation steps do not run a second time.
    w.d().LandCountry = QStringLiteral("Undefined");
    // The child dialog is rejected as soon as it opens. Closing it reactivates the main window,
    // which is the second activation being tested.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QDialog child(main.get());
    child.exec();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QCoreApplication::processEvents(); // what the activation queued
    EXPECT_EQ(calls.AdresseZone, 1);
    // The list still has no entries although the file now holds MARTIN, so it was not rebuilt.
    EXPECT_EQ(main->ListeNoms().Count(), 0);
    // No country dialog is left open from the second activation.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    main->close();
    EXPECT_EQ(TIniFile(w.IniFile()).ReadString(QStringLiteral("Land"), QStringLiteral("Country"), QString()),
              u"Undefined"); // the value in memory is what the close writes
}

// With a country in the ini, no dialog opens and the address hook is not called. The list is still
// built, so the count label reads 0.
TEST(MainWindowActivation, LaterStartDoesNotAskTheCountry)
{
    TMainWorld w;
    w.QuietSettings();
    TCalls calls;
    auto main = w.MakeMain(CountingHooks(calls));
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(calls.AdresseZone, 0);
    EXPECT_EQ(main->L_NumFiches()->text(), u"0");
}

TEST(MainWindowActivation, ClosingTheCountryDialogWithoutValiderKeepsTheCountryUndefined)
{
    TMainWorld w;
    // The lower-case "undefined" still counts as no country, so the dialog opens.
    WriteFileBytes(w.IniFile(), "[Land]\r\nCountry=undefined\r\n[Options]\r\nShowHelp=0\r\n");
    TCalls calls;
    auto main = w.MakeMain(CountingHooks(calls));
    // Closing the dialog without pressing Bouton_Ok leaves the stored value as it was.
    AnswerNextModal([](QWidget* modal) { modal->close(); });
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(w.d().LandCountry, u"undefined");
    EXPECT_EQ(calls.AdresseZone, 1); // the address layout follows whatever the result
}

TEST(MainWindowActivation, ConversionRunsWhenAnOldFileExistsAndItsFailureEndsTheActivation)
{
    TMainWorld w;
    w.QuietSettings("ShowHelp=1\r\n");
    QDir().mkpath(w.Persodat());
    // An old contact file makes OldFileExists true, so the activation calls
    // MisaAjourNouvelleVersion.
    WriteFileBytes(w.Persodat() + QStringLiteral("Fileper.fic"), QByteArray(424, '\0'));
    TCalls calls;
    TRepertoireHooks hooks = CountingHooks(calls);
    // Returning false reports a failed conversion. The remaining steps are then expected to stop:
    // no tip window despite ShowHelp=1, and no list shown.
    hooks.MisaAjourNouvelleVersion = [&calls](TFiche_Repertoire&) {
        ++calls.Conversion;
        return false;
    };
    auto main = w.MakeMain(hooks);
    ASSERT_TRUE(w.ShowAndActivate(*main)); // no tip window opens: the steps stop
    EXPECT_EQ(calls.Conversion, 1);
    EXPECT_EQ(main->L_NumFiches()->text(), QString()); // the list was not shown
    // No modal had to be closed by the guard, which shows that the tip window really did not open.
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

namespace {

// One password scenario. Answers are the prompt results in order, Essais is the try count stored
// in the password file, Access is the PrivateAccess expected at the end, and TriesLeft lists the
// argument expected at each prompt.
struct TPassCase
{
    const char* Name;
    QList<int> Answers;
    int Essais;
    bool Access;
    QList<int> TriesLeft;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const TPassCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PassWordPrompt : public ::testing::TestWithParam<TPassCase>
{
};

} // namespace

TEST_P(PassWordPrompt, AccessFollowsTheAnswersWithinTheTriesAllowed)
{
    const TPassCase c = GetParam();
    TMainWorld w;
    w.QuietSettings();
    QList<int> answers = c.Answers;
    QList<int> triesLeft;
    w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), quint8(c.Essais)));
    TRepertoireHooks hooks;
    // Each prompt records the tries left that it was given, then returns the next scripted answer.
    // Once the answers run out it returns mrCancel, so an extra prompt shows up in triesLeft
    // instead of looping.
    hooks.AskPassWord = [&](TFiche_Repertoire&, int left) {
        triesLeft << left;
        return answers.isEmpty() ? int(mrCancel) : answers.takeFirst();
    };
    auto main = w.MakeMain(hooks);
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(w.d().PrivateAccess, c.Access);
    EXPECT_EQ(triesLeft, c.TriesLeft);
    // The three menu actions and the two tool buttons for private contacts follow PrivateAccess in
    // both directions.
    for (const char* name : {"M_PassWord", "M_Recupere", "M_Supprimer"})
        EXPECT_EQ(main->Action(QString::fromLatin1(name))->isEnabled(), c.Access) << name;
    for (const char* name : {"Bouton_PassWord", "Bouton_Recuperer"})
        EXPECT_EQ(main->ToolButton(QString::fromLatin1(name))->isEnabled(), c.Access) << name;
}

// The cases expect the count passed to each prompt to be Essais minus the prompts made so far,
// counting the current one. With Essais 3, three mrNone answers give 2, 1, 0 and then stop with
// access refused. mrNone then mrOk gives 2, 1 and grants access. mrCancel ends at the first
// prompt. With Essais 1 there is a single prompt, given 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassWordPrompt,
    ::testing::Values(TPassCase{"ThreeWrong", {mrNone, mrNone, mrNone}, 3, false, {2, 1, 0}},
                      TPassCase{"CancelAtOnce", {mrCancel}, 3, false, {2}},
                      TPassCase{"RightAtSecond", {mrNone, mrOk}, 3, true, {2, 1}},
                      TPassCase{"OneTryAllowed", {mrNone}, 1, false, {0}}),
    [](const ::testing::TestParamInfo<TPassCase>& info) { return std::string(info.param.Name); });

// Default hooks and a password in the file: the test expects no access and M_Supprimer disabled.
TEST(MainWindowActivation, WithoutThePasswordDialogPrivateContactsStayLocked)
{
    TMainWorld w;
    w.QuietSettings();
    w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), 3));
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_FALSE(w.d().PrivateAccess);
    EXPECT_FALSE(main->Action(QStringLiteral("M_Supprimer"))->isEnabled());
}

TEST(MainWindowActivation, DamagedPasswordFileIsReportedAndLocksPrivateContacts)
{
    TMainWorld w;
    w.QuietSettings();
    int prompts = 0;
    QDir().mkpath(w.Persodat());
    // A ten-byte password file, which the test expects to be rejected as damaged before any
    // prompt.
    WriteFileBytes(w.Persodat() + QStringLiteral("Kestrova.cfg"), QByteArray(10, '\0'));
    TRepertoireHooks hooks;
    hooks.AskPassWord = [&prompts](TFiche_Repertoire&, int) {
        ++prompts;
        return int(mrOk);
    };
    auto main = w.MakeMain(hooks);
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(prompts, 0);
    EXPECT_FALSE(w.d().PrivateAccess);
    // Exactly one box reports the damage. Access stays locked, so M_PassWord is disabled too.
    EXPECT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_FALSE(main->Action(QStringLiteral("M_PassWord"))->isEnabled());
}

// No password file is written to Persodat. As in the copy test above, the start copies the
// fixture's Prgdat/Kestrova.cfg there, and the test expects access to follow without any prompt.
TEST(MainWindowActivation, NoPasswordSetGivesAccessWithoutAPrompt)
{
    TMainWorld w;
    w.QuietSettings();
    int prompts = 0;
    TRepertoireHooks hooks;
    hooks.AskPassWord = [&prompts](TFiche_Repertoire&, int) {
        ++prompts;
        return int(mrCancel);
    };
    auto main = w.MakeMain(hooks);
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(w.d().PrivateAccess);
    EXPECT_TRUE(main->ToolButton(QStringLiteral("Bouton_Recuperer"))->isEnabled());
}

// With ShowHelp=1 the activation opens TFiche_Astuces. Unchecking CB_ShowAstuces before B_Fermer
// must clear OptShowHelp and uncheck the matching menu item.
TEST(MainWindowActivation, TipOfTheDayIsOfferedWhenTheOptionIsOn)
{
    TMainWorld w;
    w.QuietSettings("ShowHelp=1\r\n");
    auto main = w.MakeMain();
    bool shown = false;
    AnswerNextModal([&shown](QWidget* modal) {
        shown = qobject_cast<TFiche_Astuces*>(modal) != nullptr;
        modal->findChild<QCheckBox*>(QStringLiteral("CB_ShowAstuces"))->setChecked(false);
        modal->findChild<QPushButton*>(QStringLiteral("B_Fermer"))->click();
    });
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w.d().OptShowHelp);
    EXPECT_FALSE(main->Action(QStringLiteral("M_ShowAstuces"))->isChecked());
}

// Stands for a window manager that prevents focus stealing: the window it
// watches never becomes active.
class TNoActivation : public QObject
{
public:
    // Swallows both activation events for the watched window and lets every other event through,
    // so the window is shown but never becomes active.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange;
    }
};

// The first-activation steps must run once the window is shown even though it never activates:
// FirstActivationDone turns true and the tip opens once.
TEST(MainWindowActivation, StepsRunOnceTheWindowIsShownEvenWithoutActivation)
{
    TMainWorld w;
    w.QuietSettings("ShowHelp=1\r\n");
    auto main = w.MakeMain();
    TNoActivation refused;
    main->installEventFilter(&refused);
    int tips = 0;
    AnswerNextModal([&tips](QWidget* modal) {
        tips += qobject_cast<TFiche_Astuces*>(modal) != nullptr;
        modal->close();
    });
    main->show();
    ASSERT_TRUE(WaitUntil([&] { return main->FirstActivationDone(); }));
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(main->L_NumFiches()->text(), u"0"); // the name list was loaded and shown

    // An activation that comes later (the user clicks the window) runs nothing again.
    main->removeEventFilter(&refused);
    // Records every modal that opens while it lives, so any repeat of the steps after the real
    // activation is caught.
    const TModalCatcher again;
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Leaves time for anything the activation queued to open a window.
    QTest::qWait(400);
    EXPECT_TRUE(again.Caught.isEmpty()) << again.Caught.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}

// The help window opened from M_Aide must close with the main window. Otherwise a visible
// WA_QuitOnClose window would keep the application running.
TEST(MainWindow, ClosingItClosesTheHelpSoTheProgramEnds)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    main->Action(QStringLiteral("M_Aide"))->trigger();
    // QPointer becomes null if the help window is deleted, so the checks after the close hold
    // either way.
    QPointer<THelpWindow> help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());

    main->close();
    // Qt ends the program when no visible window that keeps it running is left.
    QStringList keeping;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->testAttribute(Qt::WA_QuitOnClose)) keeping << top->objectName();
    EXPECT_TRUE(keeping.isEmpty()) << keeping.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    // Deleting a null pointer does nothing. This only disposes of a help window that was merely
    // hidden.
    delete help.data();
}

// ---- Close and the next start -------------------------------------------------

TEST(MainWindow, SettingsSurviveACloseAndTheNextStart)
{
    TMainWorld w;
    w.QuietSettings();
    {
        auto main = w.MakeMain();
        ASSERT_TRUE(w.ShowAndActivate(*main));
        // The action toggles ShowDay, which starts on under QuietSettings.
        main->Action(QStringLiteral("M_AfficherFetes"))->trigger(); // on -> off
        w.d().OptMenuColors = 4;
        w.d().OnDeskStepHz = 120;
        main->close();
        // The close has closed both data files, so the next window can open them again.
        EXPECT_FALSE(w.d().PersoFile.IsOpen());
        EXPECT_FALSE(w.d().BirthDayFile.IsOpen());
    }
    // A fresh UDeclar carries nothing over in memory. Every value checked below must have come
    // back from the files written by the close.
    UDeclar next;
    next.Clock.SetToday(QDate(2024, 3, 16));
    // This window is built from the same folders with default hooks, and its constructor alone
    // reads the settings back.
    TFiche_Repertoire again(next, w.Env());
    EXPECT_FALSE(again.ShowDay());
    EXPECT_EQ(next.OptMenuColors, 4);
    EXPECT_EQ(next.OnDeskStepHz, 120);
    EXPECT_EQ(next.LandCountry, u"France");
}

// ---- Colours -----------------------------------------------------------------

namespace {

// One colour scheme and the values it is expected to give. Colours go through TColorToQColor
// before any comparison with painted pixels.
struct TSchemeCase
{
    int Scheme;
    const char* Name;
    TColor Selected;
    TColor Font;
    qint64 Bar; // -1: the desktop's button face
    TColor Frame;
    TColor Fill;
};

void PrintTo(const TSchemeCase& c, std::ostream* os)
{
    *os << "scheme " << c.Scheme;
}

class MenuScheme : public ::testing::TestWithParam<TSchemeCase>
{
};

} // namespace

TEST_P(MenuScheme, ColoursTheBarsAndTheGridsSelectedRow)
{
    const TSchemeCase c = GetParam();
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // SetMenuColors writes the grid's selected-row colours into UDeclar. The scheme table itself
    // is checked through MenuColorScheme.
    main->SetMenuColors(quint8(c.Scheme));
    EXPECT_EQ(w.d().GridSelColor, c.Selected);
    EXPECT_EQ(w.d().GridSelFontColor, c.Font);
    const TMenuColorScheme& scheme = MenuColorScheme(quint8(c.Scheme));
    EXPECT_EQ(scheme.Name, QString::fromUtf8(c.Name));
    // Button colours are resolved against a default QPalette. Only the bar colour may depend on
    // the desktop palette.
    EXPECT_EQ(scheme.ButtonFrame.Resolve(QPalette()), TColorToQColor(c.Frame));
    EXPECT_EQ(scheme.ButtonFill.Resolve(QPalette()), TColorToQColor(c.Fill));

    // The bar colour reaches the menu bar and the tool bar as painted.
    const QPalette palette = QApplication::palette();
    const QColor bar =
        c.Bar < 0 ? palette.color(QPalette::Active, QPalette::Button) : TColorToQColor(TColor(c.Bar));
    EXPECT_EQ(scheme.Bar.Resolve(palette), bar);
    QWidget* menuBar = main->findChild<QWidget*>(QStringLiteral("ActionMainMenuBar1"));
    QWidget* toolBar = main->findChild<QWidget*>(QStringLiteral("MainToolBar"));
    const QImage menuImage = menuBar->grab().toImage();
    const QImage toolImage = toolBar->grab().toImage();
    // Grabs render the real widgets. The menu bar is sampled near its right edge at mid-height,
    // and the tool bar on its second row at the centre.
    EXPECT_EQ(menuImage.pixelColor(menuImage.width() - 2, menuImage.height() / 2).rgb(), bar.rgb());
    EXPECT_EQ(toolImage.pixelColor(toolImage.width() / 2, 1).rgb(), bar.rgb());
}

// Indices 0 to 5 are the named schemes. 7, 9 and 255 are expected to give exactly the values of
// scheme 0. Scheme 6 takes desktop colours and is tested on its own below. "Bronze " keeps its
// trailing space, which must match the name table.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuScheme,
    ::testing::Values(TSchemeCase{0, "Défaut", 0xFFD0D1, 0x000000, -1, 0x805050, 0xFFFFFF},
                      TSchemeCase{1, "Lilas", 0xFAE6E6, 0x674141, 0xEAB9D1, 0x805050, 0xE78585},
                      TSchemeCase{2, "Désert", 0xCBE6F3, 0x164A63, 0xAAD5FF, 0x18516B, 0x65ADE2},
                      TSchemeCase{3, "Vert olive", 0x96CDC3, 0x000000, 0xD8E9EC, 0x508278, 0xC8F5EB},
                      TSchemeCase{4, "Métal", 0xE9DBDA, 0x000000, 0xC9BBAF, 0x614545, 0xF8F8F8},
                      TSchemeCase{5, "Bronze ", 0xBCDECF, 0x000000, 0xB4C8D7, 0x367056, 0x9DFFB0},
                      TSchemeCase{7, "Défaut", 0xFFD0D1, 0x000000, -1, 0x805050, 0xFFFFFF},
                      TSchemeCase{9, "Défaut", 0xFFD0D1, 0x000000, -1, 0x805050, 0xFFFFFF},
                      TSchemeCase{255, "Défaut", 0xFFD0D1, 0x000000, -1, 0x805050, 0xFFFFFF}));

TEST(MenuScheme, DesktopSchemeTakesTheDesktopHighlight)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    // Scheme 6 copies the application palette's active Highlight and HighlightedText into the
    // grid's selected-row colours.
    main->SetMenuColors(6);
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(w.d().GridSelColor, QColorToTColor(palette.color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(w.d().GridSelFontColor,
              QColorToTColor(palette.color(QPalette::Active, QPalette::HighlightedText)));
    // The names list has seven entries in index order, so only indices 0 to 6 have names of their
    // own.
    EXPECT_EQ(MenuColorNames(),
              QStringList({QStringLiteral("Défaut"), QStringLiteral("Lilas"), QStringLiteral("Désert"),
                           QStringLiteral("Vert olive"), QStringLiteral("Métal"), QStringLiteral("Bronze "),
                           QStringLiteral("Windows")}));
}

TEST(MenuScheme, RestoreBringsTheColoursInLineWithTheRestoredFile)
{
    TMainWorld w;
    w.QuietSettings("MenuColors=2\r\n");
    auto main = w.MakeMain();
    // The scheme from the ini is applied by the constructor, giving scheme 2's selected colour.
    EXPECT_EQ(w.d().GridSelColor, 0xCBE6F3u);
    // The rewritten file names only MenuColors, with a value that has no scheme of its own.
    WriteFileBytes(w.IniFile(), "[Options]\r\nMenuColors=8\r\n");
    // Rereading keeps the raw index 8 but colours the grid as scheme 0. The test expects
    // OptBackColor 0xFFFF00 and ShowDay off from a file that names neither.
    main->MiseAjourIni();
    EXPECT_EQ(w.d().OptMenuColors, 8);
    EXPECT_EQ(w.d().GridSelColor, 0xFFD0D1u); // 8 shows "Défaut"
    EXPECT_EQ(w.d().OptBackColor, 0xFFFF00u);
    EXPECT_FALSE(main->ShowDay());
}

// ---- Help ------------------------------------------------------------------

TEST(MainWindowHelp, IdsGivenOutAreExactlyTheKnownSet)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    QSet<int> given;
    // Gathers every nonzero HelpContext property from the window, the grid, all actions and all
    // tool buttons into one set.
    const auto collect = [&given](const QObject* o) {
        const int id = o->property("HelpContext").toInt();
        if (id != 0) given.insert(id);
    };
    collect(main.get());
    collect(main->Grille_Rep());
    for (const QAction* a : main->findChildren<QAction*>())
        collect(a);
    for (const QToolButton* b : main->findChildren<QToolButton*>())
        collect(b);
    // The 33 ids the window gives out. The same set must also be exactly what IsHelpContext
    // accepts.
    const QSet<int> expected = {1,  2,  3,  5,  6,  7,  8,  12, 14, 15, 16, 17, 18, 20, 21, 24, 25,
                                26, 27, 28, 35, 36, 38, 39, 40, 41, 42, 43, 46, 48, 49, 50, 100};
    EXPECT_EQ(given, expected);
    // Scanning -1 to 110 also requires IsHelpContext to refuse 0, -1 and every id above 100.
    for (int id = -1; id <= 110; ++id)
        EXPECT_EQ(TFiche_Repertoire::IsHelpContext(id), expected.contains(id)) << id;
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Ajouter"))->property("HelpContext").toInt(), 5);
    EXPECT_EQ(main->Action(QStringLiteral("PM_ImprimeEnveloppe"))->property("HelpContext").toInt(), 26);
}

TEST(MainWindowHelp, ShippedHelpHasATopicForEveryIdTheWindowGivesOut)
{
    // Uses the program folder of the test environment, not this fixture's, so the help that ships
    // with the program is what gets checked.
    const QString help = TTestEnv::ProgramDir() + QStringLiteral("Aide/Kestrova.chm");
    for (int id = 0; id <= 100; ++id) {
        if (!TFiche_Repertoire::IsHelpContext(id)) continue;
        // Each known id must map to a URL whose fragment is the id itself and whose local file
        // exists.
        const QUrl topic = HelpTopicUrl(help, id);
        EXPECT_EQ(topic.fragment(), QString::number(id)) << id;
        EXPECT_TRUE(QFileInfo::exists(topic.toLocalFile())) << id;
    }
}

TEST(MainWindowHelp, F1OpensTheTopicOfTheToolButtonLastHoveredThenOfTheGrid)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    const auto topic = [] {
        THelpWindow* help = CurrentHelpWindow();
        return help ? help->Browser()->source().fragment() : QString();
    };

    // Hovering a tool button makes the grid's help id follow that button, 5 for Bouton_Ajouter, so
    // F1 on the grid opens topic 5.
    QTest::mouseMove(main->ToolButton(QStringLiteral("Bouton_Ajouter")));
    EXPECT_EQ(main->GridHelpContext(), 5);
    QTest::keyClick(main->Grille_Rep(), Qt::Key_F1);
    EXPECT_EQ(topic(), u"5");

    main->activateWindow(); // the help window took the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Hovering the grid's own viewport sets the id back to 100, the window's topic.
    QTest::mouseMove(main->Grille_Rep()->viewport(), QPoint(50, 50));
    EXPECT_EQ(main->GridHelpContext(), 100);
    QTest::keyClick(main->Grille_Rep(), Qt::Key_F1);
    EXPECT_EQ(topic(), u"100");

    // An id the window does not know opens the window's topic.
    QTest::mouseMove(main->ToolButton(QStringLiteral("Bouton_Ajouter")));
    // 4 is not in the known set, so FormHelp opens topic 100 instead, even though the last hover
    // was on a button with id 5.
    EXPECT_TRUE(main->FormHelp(4));
    EXPECT_EQ(topic(), u"100");
    // A known id opens its own topic, and FormHelp reports success both times.
    EXPECT_TRUE(main->FormHelp(7));
    EXPECT_EQ(topic(), u"7");
    if (CurrentHelpWindow()) CurrentHelpWindow()->close();
}

TEST(MainWindowHelp, F1OnAMenuItemOpensTheItemsTopic)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // A menu bar command and an item of the grid's pop-up menu.
    for (const char* name : {"M_Astuces", "PM_Ajouter"}) {
        // Finds the menu that holds the item through associatedObjects. If several menus hold it,
        // the last one listed is used.
        QAction* item = main->Action(QString::fromLatin1(name));
        QMenu* menu = nullptr;
        for (QObject* o : item->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
        ASSERT_NE(menu, nullptr) << name;
        menu->popup(QPoint(10, 10));
        menu->setActiveAction(item);
        // F1 on the active item must open that item's own topic and close the menu.
        QTest::keyClick(menu, Qt::Key_F1);
        THelpWindow* help = CurrentHelpWindow();
        ASSERT_NE(help, nullptr) << name;
        EXPECT_EQ(help->Browser()->source().fragment(), QString::number(HelpContext(item))) << name;
        EXPECT_FALSE(menu->isVisible()) << name;
        help->close();
    }
}

// ---- Pictures -----------------------------------------------------------------

TEST(MainWindowPictures, ToolButtonsAndMenuItemsShowTheirCommandsPicturesFromTheTheme)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();

    struct TNamed
    {
        const char* control;
        const char* picture;
    };
    // Theme icon names expected for a sample of buttons and menu commands, compared through
    // QIcon::name().
    const TNamed named[] = {{"Bouton_Ajouter", "contact-new"},
                            {"Bouton_Effacer", "edit-delete"},
                            {"Bouton_ImprimeFiche", "document-print"},
                            {"Bouton_Telephones", "call-start"},
                            {"Bouton_PassWord", "changes-prevent"},
                            {"M_Quitter", "application-exit"},
                            {"M_Aide", "help-contents"},
                            {"M_Sauve", "document-save"}};
    for (const TNamed& n : named) {
        const QString name = QString::fromLatin1(n.control);
        const QIcon icon = name.startsWith(QLatin1String("Bouton_")) ? main->ToolButton(name)->icon()
                                                                     : main->Action(name)->icon();
        EXPECT_EQ(icon.name(), QString::fromLatin1(n.picture)) << n.control;
    }

    // Every tool button draws the picture of the menu command it starts.
    const QList<QToolButton*> buttons =
        main->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^Bouton_")));
    // Exactly ten tool buttons are named with the Bouton_ prefix. Each one must draw more than 100
    // pixels at 32 pixels.
    ASSERT_EQ(buttons.size(), 10);
    for (QToolButton* button : buttons) {
        EXPECT_GT(DrawnPixels(button->icon(), 32), 100) << button->objectName().toStdString();
    }
    // The options button and its menu command share one theme picture.
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Options"))->icon().name(),
              main->Action(QStringLiteral("M_ConfigLogiciel"))->icon().name());
    // A picture of greys alone reads as a disabled command: an enabled
    // button's picture is plainly coloured, the disabled form grey.
    for (const char* name : {"Bouton_Modifier", "Bouton_PassWord", "Bouton_Ajouter", "Bouton_Memo"}) {
        const QIcon icon = main->ToolButton(QString::fromLatin1(name))->icon();
        // More than 15 percent of an enabled picture's pixels must be coloured, and under 2
        // percent in the disabled mode.
        EXPECT_GT(ColouredShare(icon, 32), 0.15) << name;
        EXPECT_LT(ColouredShare(icon, 32, QIcon::Disabled), 0.02) << name;
    }

    // Every menu item carries its picture, shown in the menu; the two check
    // items show their check mark instead.
    auto* bar = main->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1"));
    ASSERT_NE(bar, nullptr);
    int items = 0;
    // Walks every menu on the bar, skipping separators, and counts the remaining items.
    for (QAction* menuAction : bar->actions()) {
        for (QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator()) continue;
            ++items;
            SCOPED_TRACE(item->objectName().toStdString());
            // Checkable items must carry no picture, so their check mark shows instead.
            if (item->isCheckable()) {
                EXPECT_TRUE(item->icon().isNull());
                continue;
            }
            EXPECT_GT(DrawnPixels(item->icon(), 16), 30);
            EXPECT_TRUE(item->isIconVisibleInMenu());
        }
    }
    // The bar's menus must hold exactly 36 non-separator items, so a command added to or removed
    // from a menu changes this count.
    EXPECT_EQ(items, 36);
}
