/*
 * Implements the main window's backup, restore and viewer commands. A backup picks a folder,
 * writes the settings as they are in memory, then calls MakeBackup under an hourglass and reports
 * the outcome. A restore picks a pointer file in a dialog that the main window keeps, reads its
 * line to find the backup set, and lets RestoreBackupSet close the open files through a callback.
 * It then reopens the files, checks the password again, rebuilds the name list and reads the
 * settings again, in that order. AddBackupHooks chains onto the earlier CreateRunForms hook, so
 * these commands are connected after the earlier parts have made their forms.
 */
#include "addressbook/BackupCommands.h"
#include "shared/gui/Hourglass.h"

#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/StartUp.h"
#include "platform/AutoStart.h"
#include "shared/BackupSet.h"
#include "shared/MessageBoxes.h"
#include "shared/Settings.h"
#include "shared/UDeclar.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

// The help id is in force only while the backup folder chooser is open; M_SauveExecute puts the
// previous one back right after.
constexpr int kBackupHelpContext = 43;

// The folder chooser of the backup; empty when cancelled.
QString ChooseBackupFolder(TFiche_Repertoire& main)
{
    // Unlike the restore dialog, this one is made anew on each call, so it always opens at the
    // home folder.
    QFileDialog dialog(&main, QStringLiteral("Veuillez sélectionner un lecteur ou un répertoire existant, "
                                             "pour la sauvegarde."));
    dialog.setObjectName(QStringLiteral("BrowseForFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// The restore's open dialog, kept by the main window for the run so that it
// shows the file chosen last time.
QFileDialog* OpenDialog1(TFiche_Repertoire& main)
{
    // The dialog is found by its object name among the main window's children; the one made on the
    // first call is parented to the main window, so later calls get that same dialog back.
    if (auto* dialog = main.findChild<QFileDialog*>(QStringLiteral("OpenDialog1"))) return dialog;
    auto* dialog = new QFileDialog(&main, QStringLiteral("Veuillez sélectionner un fichier de sauvegarde."));
    dialog->setObjectName(QStringLiteral("OpenDialog1"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Fichiers de sauvegarde Kestrova (*.kbk)"));
    dialog->setSizeGripEnabled(true);
    dialog->setDirectory(QDir::homePath());
    return dialog;
}

QString ChoosePointerFile(TFiche_Repertoire& main)
{
    QFileDialog* dialog = OpenDialog1(main);
    const QStringList previous = dialog->selectedFiles();
    // The check is case-sensitive, so "save.KBK" also clears the selection; a missing selection or
    // one that is not a .kbk file is cleared before the dialog opens.
    if (previous.isEmpty() || !previous.constFirst().endsWith(QLatin1String(".kbk")))
        dialog->selectFile(QString());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
    return dialog->selectedFiles().constFirst();
}

void ShowRestoreError(const QString& detail, bool untouched)
{
    QString text = QStringLiteral("Il y a eut une erreur pendant la restauration.");
    // Parts of the message are joined with '\r'; Untouched chooses between "nothing was changed"
    // and NotPutBackMessage().
    if (!detail.isEmpty()) text += QLatin1Char('\r') + detail;
    text += untouched ? QStringLiteral("\rVos fiches actuelles n'ont pas été modifiées.")
                      : QLatin1Char('\r') + NotPutBackMessage();
    ShowWarning(text);
}

// The password file of the restored set: private contacts stay shown only
// when the password typed this run is still the one.
void CheckRestoredPassWord(TFiche_Repertoire& main)
{
    UDeclar& d = main.Decl();
    // The typed password and the access state are captured before CheckSecurityFile replaces them
    // with what the restored password file holds.
    const QString typed = d.CurrentPassWord;
    const bool hadAccess = d.PrivateAccess;
    CheckSecurityFile(d);
    if (d.PrivateAccess && d.PassWordActive) {
        // A typed password is kept only if it was already accepted this run and still matches the
        // restored one; otherwise the user is asked again.
        if (hadAccess && CheckPassWord(d.DataPassWord, typed))
            d.CurrentPassWord = typed;
        else
            main.DemandePassWord();
    }
    main.EnablePrivateCommands();
}

} // namespace

void M_SauveExecute(TFiche_Repertoire& main)
{
    UDeclar& d = main.Decl();
    // The help id is put back whether the chooser was accepted or cancelled.
    const int previousHelp = HelpContext(&main);
    SetHelpContext(&main, kBackupHelpContext);
    const QString folder = ChooseBackupFolder(main);
    SetHelpContext(&main, previousHelp);
    if (folder.isEmpty()) return;

    TBackupResult result;
    {
        // The hourglass lasts for the settings write and the backup only, and it ends before any
        // message box opens.
        const THourglass hourglass;
        // The copy holds the options as they are in memory.
        static_cast<void>(WriteIniFile(d, main.ShowDay()));
        result = MakeBackup(d, folder);
    }
    if (result.Ok())
        ShowInformation(QStringLiteral("La sauvegarde a été effectuée avec succès."));
    else
        ShowWarning(QStringLiteral("Il y a eut une erreur pendant la sauvegarde.\r") +
                    FailedFileLines(result));
}

bool AcceptToRestore()
{
    return ShowConfirmation(
               QStringLiteral("Attention toutes les fiches actuelles vont être remplacées par la "
                              "restauration.\r\rEtes-vous sûr de vouloir continuer ?")) == mrYes;
}

void M_RestaureExecute(TFiche_Repertoire& main)
{
    UDeclar& d = main.Decl();
    const QString pointer = ChoosePointerFile(main);
    if (pointer.isEmpty() || !AcceptToRestore()) return;

    QFile file(pointer);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Impossible de lire le fichier %1").arg(pointer));
        return;
    }
    // Only the first 4096 bytes are read; PointerFileLine takes the set's line from them.
    const QString line = PointerFileLine(file.read(4096));
    file.close();
    const QString set = FindBackupSet(pointer, line);
    // No set was found, so nothing has been touched yet and the message says so.
    if (set.isEmpty()) {
        ShowRestoreError(QStringLiteral("La sauvegarde désignée par ce fichier est introuvable :\r") + line,
                         true);
        return;
    }

    TRestoreResult result;
    {
        const THourglass hourglass;
        // The callback closes the contact files and the tips file that the main window holds;
        // RestoreBackupSet decides when to call it.
        result = RestoreBackupSet(d, set, [&main] {
            main.FermeFichiersPerso();
            main.Decl().AstucesFile.Close();
        });
        static_cast<void>(RestoreMissingTipsFile(d));
        // Whatever happened, the files are opened again as they now are.
        // A file that cannot be opened was reported there.
        static_cast<void>(main.OuvreFichiersPerso());
    }
    // The password check runs after the files are reopened and before the name list is rebuilt.
    CheckRestoredPassWord(main);
    // A read that fails leaves the contacts read before it listed.
    static_cast<void>(main.MiseAjourListeNoms());
    main.ListUpDate();
    main.MiseAjourIni();

    if (result.Ok())
        ShowInformation(QStringLiteral("La restauration a été effectuée avec succès."));
    else if (result.InvalidSet)
        ShowRestoreError(QStringLiteral("Cette sauvegarde est incomplète ou endommagée :\r") + result.File,
                         true);
    else
        ShowRestoreError(FailedFileLines(result), result.Restored);
}

QString MemoProgramPath(const UDeclar& d)
{
    // Plain concatenation with no separator added, so ExeDir must already end with one.
    return d.ExeDir + QString::fromUtf16(ViewerProgramName);
}

bool IsMemoLoaded(const UDeclar& d)
{
    // Either of the two viewer executables running counts as loaded.
    return IsProcessRunning(MemoProgramPath(d), true) ||
           IsProcessRunning(d.ExeDir + QString::fromUtf16(ViewerWindowProgramName), true);
}

void M_AfficherAlerteExecute(TFiche_Repertoire& main)
{
    const UDeclar& d = main.Decl();
    if (IsMemoLoaded(d)) {
        ShowInformation(QStringLiteral("L'alarme Kestrova est déjà lancée"));
        return;
    }
    // Nothing is shown on success; a failed start is reported.
    if (!RunProgram(MemoProgramPath(d)))
        ShowInformation(QStringLiteral("L'alarme Kestrova n'a pas pu être lancée !"));
}

void CreateAutoRunKey(UDeclar& d)
{
    const QString dir = platform::AutoStartDir();
    // Without an autostart folder, nothing is written and nothing is said.
    if (dir.isEmpty()) return;
    // Only a Failed result is reported; any other result passes silently.
    if (platform::WriteAutoStartEntry(dir, QStringLiteral("Memo5.01"), QStringLiteral("Alarme Kestrova"),
                                      MemoProgramPath(d)) == platform::TAutoStartResult::Failed)
        ShowWarningStd(QStringLiteral("Impossible d'écrire dans la base de registre"));
}

void AddBackupHooks(TRepertoireHooks& hooks, TStartHooks& startHooks)
{
    // This assignment replaces any CreateAutoRunKey set by an earlier part instead of chaining to
    // it.
    hooks.CreateAutoRunKey = &CreateAutoRunKey;
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        // The earlier hook runs first, so the forms it makes exist before these commands are
        // connected.
        if (previous) previous(main);
        main.ConnectCommand(QStringLiteral("M_Sauve"), [&main] { M_SauveExecute(main); });
        main.ConnectCommand(QStringLiteral("M_Restaure"), [&main] { M_RestaureExecute(main); });
        main.ConnectCommand(QStringLiteral("M_AfficherAlerte"), [&main] { M_AfficherAlerteExecute(main); });
    };
}
