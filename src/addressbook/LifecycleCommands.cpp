/*
 * Implements the contact lifecycle commands of the main window: removing the selected contact,
 * recovering removed ones, purging them for good and rebuilding the date index. Removal marks the
 * record through RemoveContact and drops its entry from the name list. Recovery fills TFiche_Recup
 * from RemovedContactItems, and on acceptance ValideRecup recovers each chosen item and adds it
 * back to the list. EffaceFiches purges and then reloads the list whatever the outcome;
 * AddLifecycleHooks wires these commands to the menu items when the run forms are created.
 */
#include "addressbook/LifecycleCommands.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_Recup.h"
#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/NouvelleVersion.h"
#include "addressbook/StartUp.h"
#include "shared/ContactLifecycle.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordJournal.h"
#include "shared/UDeclar.h"
#include "shared/UIndex.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/WindowHelpers.h"

#include <optional>

bool DelSelRecord(TFiche_Repertoire& main)
{
    if (ShowConfirmation(QStringLiteral("Voulez-vous vraiment enlever la fiche de :\r\r") +
                         main.GetIdentity()) != mrYes)
        return false;
    UDeclar& d = main.Decl();
    const qint32 numFiche = main.GetRecNumber();
    // Record numbers start at 1 and file indexes at 0.
    const platform::TWriteResult removed = RemoveContact(d, numFiche - 1);
    if (!removed.Ok()) {
        ShowError(QStringLiteral("La fiche n'a pas pu être enlevée : impossible de lire ou d'écrire le "
                                 "fichier\r%1\r")
                      .arg(FailedFileLines(removed)) +
                  (removed.Restored
                       ? QStringLiteral("La fiche et ses alarmes sont restées telles qu'elles étaient.")
                       : NotRestoredMessage()));
        return false;
    }
    // Grid row 1 shows item FirstShown, so FirstShown 10 with row 3 selected deletes item 12.
    main.ListeNoms().Delete(main.FirstShown() + main.SelectedRow() - 1);
    PlayWav(d, QStringLiteral("Delete.wav"));
    return true;
}

void PM_EnleverClick(TFiche_Repertoire& main)
{
    // Does nothing when no contact is selected.
    if (main.NoSelectedSlip()) return;
    if (DelSelRecord(main)) main.ListUpDate();
}

int RecupeFiches(TFiche_Repertoire& main, TFiche_Recup& recup)
{
    // Both lists are emptied so a second opening does not pile up items.
    recup.LBox_Efface()->clear();
    recup.LBox_Recupere()->clear();
    QStringList items;
    const platform::TWriteResult read = RemovedContactItems(main.Decl(), items);
    if (!read.Ok()) {
        ShowError(QStringLiteral("Impossible de lire le fichier %1").arg(FailedFileLines(read)));
        // Returns -1 on a read failure, 0 when nothing was removed, 1 otherwise.
        return -1;
    }
    recup.LBox_Efface()->addItems(items);
    recup.MiseAjourCompteurs();
    return items.isEmpty() ? 0 : 1;
}

void ValideRecup(TFiche_Repertoire& main, TFiche_Recup& recup)
{
    UDeclar& d = main.Decl();
    QListWidget* recovered = recup.LBox_Recupere();
    // An empty recovery list skips the updates, but the purge below can still run.
    if (recovered->count() > 0) {
        for (int i = 0; i < recovered->count(); ++i) {
            const qint32 index = RecoveryItemIndex(recovered->item(i)->text());
            const platform::TWriteResult r = RecoverContact(d, index);
            // The first failure ends the loop; contacts recovered before it stay recovered and
            // listed, and the list is refreshed.
            if (!r.Ok()) {
                ShowError(
                    QStringLiteral("Impossible d'écrire dans le fichier %1\r").arg(FailedFileLines(r)) +
                    (r.Restored ? QStringLiteral("La fiche n'a pas été récupérée.") : NotRestoredMessage()));
                main.ListUpDate();
                return;
            }
            // The new list item is built from d.DataPerso as it stands after RecoverContact.
            const TDataPerso& p = d.DataPerso;
            main.ListeNoms().Add(MakeNameItem(p.Nom, p.Prenom, p.Tel1, p.Mobile, p.NumFiche));
        }
        main.ListUpDate();
    }
    // A purge is run, with dropRemoved false, when d.RecupChanged is set.
    if (d.RecupChanged) EffaceFiches(main, false);
}

int Bouton_RecupererClick(TFiche_Repertoire& main, TFiche_Recup& recup)
{
    const int found = RecupeFiches(main, recup);
    // On a read failure the dialog is not shown and 0 is returned.
    if (found < 0) return 0;
    if (found > 0)
        CenterOnForm(&main, &recup);
    else
        ShowInformation(QStringLiteral("Il n'y a aucune fiche à récupérer !"));
    // The dialog still opens after the "nothing to recover" message.
    const int result = recup.exec();
    if (result == QDialog::Accepted) {
        {
            // The hourglass is scoped so it ends before the sound plays.
            const THourglass hourglass;
            ValideRecup(main, recup);
        }
        PlayWav(main.Decl(), QStringLiteral("Recup.wav"));
    }
    return result;
}

int EffaceFiches(TFiche_Repertoire& main, bool dropRemoved)
{
    UDeclar& d = main.Decl();
    const TPurgeResult purged = PurgeContacts(d, dropRemoved);
    // Done false means nothing was purged; Done true with Reopened false means the purge ran but a
    // file could not be reopened.
    if (!purged.Done)
        ShowError(QStringLiteral("La suppression des fiches a échoué : impossible d'écrire le fichier\r%1\r")
                      .arg(FailedFileLines(purged)) +
                  (purged.Restored ? QStringLiteral("Aucune fiche n'a été modifiée.") : NotPutBackMessage()));
    else if (!purged.Reopened)
        ShowError(ReopenFailedMessage(purged.File, purged.Cause));
    // A read that fails leaves the contacts read before it listed.
    static_cast<void>(main.MiseAjourListeNoms());
    // The list is reloaded and shown from A to Z after success and failure alike.
    main.AfficheListe(QLatin1Char('A'), QLatin1Char('Z'));
    // -1 on failure, otherwise the number of records dropped.
    return purged.Done ? purged.Dropped : -1;
}

void M_SupprimerClick(TFiche_Repertoire& main, TFiche_Recup& recup)
{
    if (ShowConfirmation(
            QStringLiteral("Voulez-vous supprimer définitivement toutes les fiches enlevées ?")) != mrYes) {
        // Declining opens the recovery dialog instead.
        Bouton_RecupererClick(main, recup);
        return;
    }
    // Held in an optional so the hourglass ends before any message box.
    std::optional<THourglass> hourglass(std::in_place);
    const int n = EffaceFiches(main, true);
    hourglass.reset();
    // At -1 no message is shown here; EffaceFiches has already reported the error.
    if (n == 0)
        ShowInformation(QStringLiteral("Il n'y a aucune fiche à supprimer !"));
    else if (n == 1)
        ShowInformation(QStringLiteral("Une fiche a été supprimée !"));
    else if (n > 1)
        ShowInformation(QString::number(n) + QStringLiteral(" fiches ont été supprimées !"));
}

bool ReindexeFichiers(UDeclar& decl)
{
    TReindexResult result;
    {
        // The hourglass covers only the rebuild, not the report that follows.
        const THourglass hourglass;
        result = RebuildDateIndex(decl);
    }
    return ReportReindex(result);
}

void M_ReindexationClick(TFiche_Repertoire& main)
{
    ReindexeFichiers(main.Decl());
}

void AddLifecycleHooks(TRepertoireHooks& hooks, TStartHooks& startHooks)
{
    hooks.MisaAjourNouvelleVersion = &MisaAjourNouvelleVersion;
    // The previous CreateRunForms is moved into the new one and runs first, so hooks chain. The
    // recovery form is parented to the main window, and every command lambda refers to main by
    // reference.
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        if (previous) previous(main);
        auto* recup = new TFiche_Recup(main.Decl(), &main);
        main.ConnectCommand(QStringLiteral("M_Enlever"), [&main] { PM_EnleverClick(main); });
        main.ConnectCommand(QStringLiteral("M_Recupere"), recup,
                            [&main, recup] { Bouton_RecupererClick(main, *recup); });
        main.ConnectCommand(QStringLiteral("M_Supprimer"), recup,
                            [&main, recup] { M_SupprimerClick(main, *recup); });
        main.ConnectCommand(QStringLiteral("M_Reindexation"), [&main] { M_ReindexationClick(main); });
    };
}
