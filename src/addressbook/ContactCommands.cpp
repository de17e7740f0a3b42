/*
 * Runs one contact card, shared by the add, duplicate, modify and view commands, and keeps the
 * name list in step after a save. Each command sets the card's tag, caption and help id, then runs
 * it modally. The tag is 0 for a new contact, the negated record number for a duplicate, and the
 * record number for a modify or a view. On mrOk, the list item is rebuilt from DataPerso. The view
 * command switches the card's buttons and boxes into a read-only layout and switches them back
 * afterwards. AddContactCardHooks makes the card when the run forms are created and shares its
 * pointer with the address zone hook.
 */
#include "addressbook/ContactCommands.h"

#include "addressbook/Fiche_Perso.h"
#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/StartUp.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Returns null for a missing name, and the callers dereference it at once, so every named button
// must exist on the card.
QPushButton* Button(TFiche_Perso& card, const char* name)
{
    return card.findChild<QPushButton*>(QString::fromLatin1(name));
}

int ShowCard(TFiche_Perso& card, qint32 tag, const QString& caption, int helpId)
{
    card.SetTag(tag);
    card.setWindowTitle(caption);
    SetHelpContext(&card, helpId);
    return card.exec();
}

// The saved contact's item goes into the list, unless it is private while
// private contacts are locked. It is made from the record as stored, so that
// the list shows what the file holds.
void AddSavedItem(TFiche_Repertoire& main)
{
    const TDataPerso& saved = main.Decl().DataPerso;
    // A private contact saved while private contacts are locked gets no list item.
    if (!main.Decl().PrivateAccess && saved.Prive) return;
    main.ListeNoms().Add(MakeNameItem(saved.Nom, saved.Prenom, saved.Tel1, saved.Mobile, saved.NumFiche));
}

} // namespace

// Only the card's own boxes: the dialogs it owns (the alarm leads) keep
// theirs as they made them.
void SetFicheReadOnly(TFiche_Perso& card, bool readOnly)
{
    for (QLineEdit* box : card.findChildren<QLineEdit*>())
        if (box->window() == &card) box->setReadOnly(readOnly);
    // Check boxes are disabled because they have no read-only mode.
    for (QCheckBox* check : card.findChildren<QCheckBox*>())
        if (check->window() == &card) check->setEnabled(!readOnly);
}

int PM_AjouterClick(TFiche_Repertoire& main, TFiche_Perso& card)
{
    // Tag 0 marks a new contact.
    const int result = ShowCard(card, 0, QStringLiteral("Ajouter une nouvelle fiche"), 5);
    if (result == mrOk) {
        AddSavedItem(main);
        main.ListUpDate();
    }
    card.setWindowTitle(QString());
    return result;
}

int PM_DupliquerClick(TFiche_Repertoire& main, TFiche_Perso& card)
{
    // With no selection, the card is not shown and 0 is returned.
    if (main.NoSelectedSlip()) return 0;
    // The negated record number marks a copy: selecting record 12 gives tag -12, while a modify of
    // that record passes 12.
    const int result = ShowCard(card, -main.GetRecNumber(),
                                QStringLiteral("Dupliquer la fiche ") + WithDe(main.GetIdentity()), 16);
    if (result == mrOk) {
        AddSavedItem(main);
        main.ListUpDate();
    }
    card.setWindowTitle(QString());
    return result;
}

int PM_ModifierClick(TFiche_Repertoire& main, TFiche_Perso& card)
{
    if (main.NoSelectedSlip()) return 0;
    const qint32 numFiche = main.GetRecNumber(); // also the selected item's index
    const int result =
        ShowCard(card, numFiche, QStringLiteral("Modifier la fiche ") + WithDe(main.GetIdentity()), 35);
    if (result == mrOk) {
        // The old item is removed before the saved one is added, so the contact is listed once; if
        // it became private while private contacts are locked, it drops out of the list.
        main.ListeNoms().Delete(main.SelItemIndex());
        AddSavedItem(main);
        main.ListUpDate();
    }
    card.setWindowTitle(QString());
    return result;
}

int PM_VisualiserClick(TFiche_Repertoire& main, TFiche_Perso& card)
{
    if (main.NoSelectedSlip()) return 0;
    for (const char* name : {"Bouton_Photo", "Bouton_Ok", "Bouton_Annuler", "Bouton_Alarmes"})
        Button(card, name)->hide();
    Button(card, "Bouton_Fermer")->show();
    const qint32 numFiche = main.GetRecNumber();
    card.SetTag(numFiche);
    card.setWindowTitle(QStringLiteral("Visualiser la fiche ") + WithDe(main.GetIdentity()));
    SetHelpContext(&card, 49);
    SetFicheReadOnly(card, true);
    const int result = card.exec();
    // After the card closes, the buttons are put back in the edit layout, so the next command
    // finds the card as it expects.
    for (const char* name : {"Bouton_Ecrire", "Bouton_Visiter", "Bouton_Fermer"})
        Button(card, name)->hide();
    for (const char* name : {"Bouton_Photo", "Bouton_Ok", "Bouton_Annuler", "Bouton_Alarmes"})
        Button(card, name)->show();
    card.setWindowTitle(QString());
    SetFicheReadOnly(card, false);
    return result;
}

void ConnectContactCard(TFiche_Repertoire& main, TFiche_Perso& card)
{
    // The guard becomes null if the card is destroyed, and the command then does nothing.
    QPointer<TFiche_Perso> guarded(&card);
    const struct
    {
        int (*Command)(TFiche_Repertoire&, TFiche_Perso&);
        const char* Name;
    } commands[] = {
        {&PM_AjouterClick, "M_Ajouter"},
        {&PM_DupliquerClick, "M_Dupliquer"},
        {&PM_ModifierClick, "M_Modifier"},
        {&PM_VisualiserClick, "M_Visualiser"},
    };
    for (const auto& c : commands) {
        main.ConnectCommand(QString::fromLatin1(c.Name), &card, [&main, guarded, command = c.Command] {
            if (guarded) command(main, *guarded);
        });
    }
}

void AddContactCardHooks(TRepertoireHooks& hooks, TStartHooks& startHooks)
{
    // Both lambdas share this pointer; it stays null until CreateRunForms runs, and the address
    // zone hook skips the card until then.
    auto card = std::make_shared<QPointer<TFiche_Perso>>();
    // The parts connected before come first: the forms are made in the
    // order the parts are connected.
    hooks.CreateAdresseZone = [card, previous = hooks.CreateAdresseZone] {
        if (previous) previous();
        if (*card) (*card)->CreateAdresseZone();
    };
    startHooks.CreateRunForms = [card, previous = startHooks.CreateRunForms](TFiche_Repertoire& main) {
        if (previous) previous(main);
        *card = new TFiche_Perso(main.Decl(), main.F_Edition(), &main);
        ConnectContactCard(main, **card);
    };
}
