/*
 * Edits the name days of one first name: the list holds the dates already on file, each item
 * keeping its record number, and the day and month boxes hold the date to add or delete. Selecting
 * an entry copies its date into the boxes. Typing in the boxes pads single digits and moves focus
 * forward. Leaving the date panel checks the pair and selects any entry with that date. Ajouter
 * refuses a selected or already stored date, writes it and appends an entry; Supprimer deletes the
 * record stored with the matching entry, then removes that entry. FormShow expects the name and
 * the list to be filled already.
 */
#include "addressbook/Fiche_GestionFetes.h"
#include "shared/gui/Hourglass.h"

#include "addressbook/NameDays.h"
#include "shared/ContactEntry.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/ContactBoxes.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A two-character box set to the esNumOnly style, sized for a day or month number.
TMoreEdit* DigitBox(QWidget* parent, const char* name)
{
    auto* box = new TMoreEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetCharStyle(esNumOnly);
    box->setMaxLength(2);
    box->setFixedWidth(28);
    return box;
}

// True only for a single character from First to '9'; e.g. IsDigitFrom("5", '4') is true, while
// "3" and "12" give false.
bool IsDigitFrom(const QString& text, char first)
{
    return text.size() == 1 && text[0] >= QLatin1Char(first) && text[0] <= QLatin1Char('9');
}

} // namespace

// The separator label takes the user's date separator. Both boxes get the event filter and
// textChanged hooks that drive typing and leaving. Supprimer starts hidden until FormShow finds
// entries.
TFiche_GestionFetes::TFiche_GestionFetes(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_GestionFetes"));
    setWindowTitle(QStringLiteral("Gestion des dates de fête"));

    m_prenom = new QLineEdit(this);
    m_prenom->setObjectName(QStringLiteral("E_Prenom"));
    m_prenom->setReadOnly(true);
    // The name is only shown here and read back through GetPrenom, so it takes no focus.
    m_prenom->setFocusPolicy(Qt::NoFocus);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("L_Date"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFixedHeight(110);
    // Selection also changes through Select, so any selected entry, picked or set by code,
    // rewrites the boxes; a cleared selection leaves them as they are.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (const int index = SelectedIndex(); index >= 0) AfficheDate(m_list->item(index)->text());
    });

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("P_DateFete"));
    m_jour = DigitBox(m_panel, "E_Jour");
    m_sep = new QLabel(QString(m_d.UserFormatSettings.DateSeparator), m_panel);
    m_sep->setObjectName(QStringLiteral("L_SepDate"));
    m_mois = DigitBox(m_panel, "E_Mois");
    auto* panel = new QHBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_jour);
    panel->addWidget(m_sep);
    panel->addWidget(m_mois);
    panel->addStretch();
    for (TMoreEdit* box : {m_jour, m_mois})
        box->installEventFilter(this);
    connect(m_jour, &QLineEdit::textChanged, this, &TFiche_GestionFetes::E_JourChange);
    connect(m_mois, &QLineEdit::textChanged, this, &TFiche_GestionFetes::E_MoisChange);

    m_supprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
    m_supprimer->setObjectName(QStringLiteral("B_Supprimer"));
    m_supprimer->setToolTip(QStringLiteral("Supprime la fête sélectionnée"));
    m_supprimer->hide();
    connect(m_supprimer, &QPushButton::clicked, this, &TFiche_GestionFetes::B_SupprimerClick);
    m_ajouter = new QPushButton(QStringLiteral("&Ajouter"), this);
    m_ajouter->setObjectName(QStringLiteral("B_Ajouter"));
    m_ajouter->setToolTip(QStringLiteral("Ajoute le prénom et la date à la liste des fêtes"));
    connect(m_ajouter, &QPushButton::clicked, this, &TFiche_GestionFetes::B_AjouterClick);
    m_quitter = new QPushButton(QStringLiteral("Quitter"), this);
    m_quitter->setObjectName(QStringLiteral("B_Quitter"));
    m_quitter->setToolTip(QStringLiteral("Ferme la fenêtre"));
    // Ajouter and Supprimer write to the file when clicked, so closing needs no save.
    connect(m_quitter, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Prénom"), m_prenom);
    form->addRow(QString(), m_list);
    form->addRow(QStringLiteral("Date de fête"), m_panel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_supprimer);
    buttons->addWidget(m_ajouter);
    buttons->addStretch();
    buttons->addWidget(m_quitter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_list, m_jour);
    setTabOrder(m_jour, m_mois);
    setTabOrder(m_mois, m_supprimer);
    setTabOrder(m_supprimer, m_ajouter);
    setTabOrder(m_ajouter, m_quitter);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
}

void TFiche_GestionFetes::AddEntry(quint16 day, quint16 month, qint64 record)
{
    // The record number in Qt::UserRole is what B_SupprimerClick later passes to DelRecord.
    auto* item = new QListWidgetItem(DateEntry(day, month), m_list);
    item->setData(Qt::UserRole, record);
}

void TFiche_GestionFetes::FormShow()
{
    // With no dates there is nothing to delete, so Supprimer is hidden and typing starts in the
    // day box.
    if (m_list->count() == 0) {
        m_supprimer->hide();
        m_jour->setFocus();
        return;
    }
    m_supprimer->show();
    // If row 0 is already selected, no selection signal fires, so its date is shown explicitly
    // too.
    Select(0);
    AfficheDate(m_list->item(0)->text());
    m_list->setFocus();
}

// ---- Operations -----------------------------------------------------------------

qint64 TFiche_GestionFetes::FeteExiste(const QString& prenom, NumDate code)
{
    // The hourglass lives only for the duration of the search.
    const THourglass hourglass;
    return ::FeteExiste(m_d, prenom, code);
}

qint64 TFiche_GestionFetes::GetNumRec()
{
    return ::GetNumRec(m_d);
}

bool TFiche_GestionFetes::AddRecord(const QString& prenom, int day, int month)
{
    // A selected entry means the list already has this date, because B_AjouterClick selects the
    // match first. Either that or a record on file blocks the write.
    const NumDate code = DayMonthToNumDate(day, quint16(month));
    if (SelectedIndex() >= 0 || FeteExiste(prenom, code) >= 0) {
        ShowWarning(Beginning(day, month) +
                    QStringLiteral("\rexiste déjà, aucune modification n'a été effectuée !"));
        return false;
    }
    // A negative result is a failure; otherwise B_AjouterClick stores this record number with the
    // new entry.
    m_written = WriteFete(m_d, prenom, code);
    if (m_written < 0) {
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier %1\r").arg(m_d.FetesFile.FileName()) +
                  Beginning(day, month) + QStringLiteral(" n'a pas été ajoutée !"));
        return false;
    }
    return true;
}

// Called after each successful write or delete; it only reports when the file is no longer open.
void TFiche_GestionFetes::ReportClosedFile()
{
    // Saved, but the new file could not be opened again.
    if (!m_d.FetesFile.IsOpen())
        ShowError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(m_d.FetesFile.FileName()));
}

bool TFiche_GestionFetes::DelRecord(qint64 n)
{
    return ::DelRecord(m_d, n);
}

QString TFiche_GestionFetes::GetPrenom() const
{
    // Trimmed and upper-cased with the current locale, so "  marie " becomes "MARIE".
    return QLocale().toUpper(m_prenom->text().trimmed());
}

int TFiche_GestionFetes::GetJour() const
{
    return TextToInt(m_jour->text());
}

int TFiche_GestionFetes::GetMois() const
{
    return TextToInt(m_mois->text());
}

int TFiche_GestionFetes::GetDay(const QString& entry)
{
    return ::GetDay(entry);
}

int TFiche_GestionFetes::GetMonth(const QString& entry)
{
    return ::GetMonth(entry);
}

// Linear scan comparing the day and month read back from each entry's text.
int TFiche_GestionFetes::DateExiste(int day, int month) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        const QString entry = m_list->item(i)->text();
        if (GetDay(entry) == day && GetMonth(entry) == month) return i;
    }
    return -1;
}

void TFiche_GestionFetes::AfficheDate(const QString& entry)
{
    SetDateFete(m_jour, m_mois, quint16(GetDay(entry)), quint16(GetMonth(entry)));
}

void TFiche_GestionFetes::EffaceDate(int index)
{
    // takeItem detaches the item, so it is deleted here. The first remaining date is then selected
    // and shown, or both boxes are emptied once the list is empty.
    delete m_list->takeItem(index);
    if (m_list->count() > 0) {
        Select(0);
        AfficheDate(m_list->item(0)->text());
    } else {
        m_jour->clear();
        m_mois->clear();
    }
}

int TFiche_GestionFetes::SelectedIndex() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void TFiche_GestionFetes::Select(int index)
{
    // -1, as DateExiste returns for no match, clears the selection, so callers pass its result
    // straight in.
    if (index < 0) {
        m_list->clearSelection();
        return;
    }
    // This emits itemSelectionChanged, which rewrites the boxes with that entry's date.
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString TFiche_GestionFetes::Beginning(int day, int month) const
{
    // E.g. day 3 and month 2 give "La fête " + WithDe(name) + " au 3 " + GetMonthName(2).
    return QStringLiteral("La fête ") + WithDe(GetPrenom()) + QStringLiteral(" au ") + QString::number(day) +
           QLatin1Char(' ') + GetMonthName(quint16(month));
}

// ---- Buttons ----------------------------------------------------------------------

void TFiche_GestionFetes::B_AjouterClick()
{
    const QString prenom = GetPrenom();
    const int day = GetJour();
    const int month = GetMois();
    // A zero from TextToInt for either box stops here without a message.
    if (day == 0 || month == 0) return;
    if (!IsStorablePrenom(prenom)) {
        ShowWarning(QStringLiteral("Le prénom doit commencer par une lettre !"));
        return;
    }
    // The date check and the entry it selects are made again here: the
    // panel may be left for this button before its own check has run.
    if (!CheckDatePair()) return;
    // Selecting the matching entry, or clearing the selection when none matches, is what makes
    // AddRecord refuse a date the list already holds.
    Select(DateExiste(day, month));
    if (!AddRecord(prenom, day, month)) return;
    ShowInformation(Beginning(day, month) + QStringLiteral("\ra bien été ajoutée au fichier !"));
    ReportClosedFile();
    // Appended only after a successful write, with the record number that write returned.
    AddEntry(quint16(day), quint16(month), m_written);
}

void TFiche_GestionFetes::B_SupprimerClick()
{
    const int day = GetJour();
    const int month = GetMois();
    if (day == 0 || month == 0) return;
    // The entry removed is the one of the date shown, with the record it was
    // found in (a name found without its accents is deleted too).
    const int index = DateExiste(day, month);
    // Done before the test so that a missing date also clears the selection.
    Select(index);
    if (index < 0) {
        ShowWarning(Beginning(day, month) + QStringLiteral("\r\rn'existe pas, suppression impossible !"));
        return;
    }
    // The record comes from the entry itself rather than a new search, so the listed record is the
    // one deleted.
    if (!DelRecord(m_list->item(index)->data(Qt::UserRole).toLongLong())) {
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier %1\r").arg(m_d.FetesFile.FileName()) +
                  Beginning(day, month) + QStringLiteral(" n'a pas été effacée !"));
        return;
    }
    // The entry is removed only after the file delete succeeded.
    EffaceDate(index);
    ShowInformation(Beginning(day, month) + QStringLiteral("\r\ra été effacée du fichier !"));
    ReportClosedFile();
}

// ---- Day and month boxes ------------------------------------------------------------

void TFiche_GestionFetes::E_JourChange()
{
    // Only typing counts. Text set while the box lacks focus, as by AfficheDate or the padding in
    // eventFilter, neither pads nor moves focus.
    if (!m_jour->hasFocus()) return;
    const QString text = m_jour->text();
    // 4 to 9 can only be a day of one digit; 0 to 3 wait for a second.
    if (IsDigitFrom(text, '4')) {
        // E.g. typing 5 gives "05"; that second textChanged sees two characters and moves to the
        // month box.
        m_jour->setText(QLatin1Char('0') + text); // which moves on
        return;
    }
    // Two digits complete the day; whether they form a date is checked only when the panel is
    // left.
    if (text.size() == 2) m_mois->setFocus(Qt::TabFocusReason);
}

void TFiche_GestionFetes::E_MoisChange()
{
    if (!m_mois->hasFocus()) return;
    const QString text = m_mois->text();
    if (text.size() == 2) {
        // A complete month moves to the next visible widget in the tab order.
        focusNextChild();
        return;
    }
    // 2 to 9 can only be a month of one digit; 0 and 1 wait for a second.
    if (IsDigitFrom(text, '2')) m_mois->setText(QLatin1Char('0') + text);
}

bool TFiche_GestionFetes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_jour || watched == m_mois)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus for a while is not leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Focus has already moved away, so this padding does not trigger the box's
            // auto-advance; e.g. "7" becomes "07".
            if (box->text().size() < 2) box->setText(QLatin1Char('0') + box->text());
            const QWidget* next = QApplication::focusWidget();
            // Moving between the day and month boxes stays in the panel and checks nothing. Only
            // focus leaving the panel, or going nowhere, schedules a check.
            if (!next || !m_panel->isAncestorOf(next)) {
                // Once the focus has settled. A click on a button checks the
                // boxes itself (or closes): no second message.
                const bool clicked = reason == Qt::MouseFocusReason;
                // Queued so it runs once the focus change is over, when focusWidget() names the
                // widget that took it.
                QMetaObject::invokeMethod(
                    this,
                    [this, clicked] {
                        const QWidget* focus = focusWidget();
                        const bool button = focus == m_ajouter || focus == m_supprimer || focus == m_quitter;
                        // isVisible skips the check if the dialog closed meanwhile.
                        if (isVisible() && !(clicked && button)) P_DateFeteExit();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFiche_GestionFetes::CheckDatePair()
{
    // A zero from GetDate means the two texts form no date.
    if (GetDate(m_jour->text(), m_mois->text()) != 0) return true;
    ShowWarning(m_jour->text() + QStringLiteral(" et ") + m_mois->text() +
                QStringLiteral(" ne forment pas une date valide"));
    // Both boxes are emptied and the day box refocused, so the date is typed again from its start.
    m_jour->clear();
    m_mois->clear();
    m_jour->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFiche_GestionFetes::P_DateFeteExit()
{
    // A half-typed date matches no entry, so the selection is cleared without a warning.
    if (m_jour->text().isEmpty() || m_mois->text().isEmpty()) {
        Select(-1);
        return;
    }
    // A valid pair selects its entry, or clears the selection when none matches, for Supprimer and
    // AddRecord to act on.
    if (CheckDatePair()) Select(DateExiste(GetJour(), GetMois()));
}
