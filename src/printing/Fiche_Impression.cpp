/*
 * Implements the dialog that prints the address book either as a list or as contact cards. Each
 * showing runs FormActivate: it opens the print configuration, copies its settings into working
 * values in UDeclar and then into the controls, rebuilds the checkable selection list from the
 * name list in the same order, and checks entries either all at once or by the De..à range of
 * initials. Imprimer runs the same flow in reverse (controls to working values to configuration),
 * collects the checked entries with their record indexes and runs the job behind a progress bar.
 * Every close goes through done(), which closes the configuration whatever the result.
 */
#include "printing/Fiche_Impression.h"
#include "shared/gui/Hourglass.h"

#include "printing/AddressList.h"
#include "printing/CardPrinting.h"
#include "printing/CardSettingsPages.h"
#include "printing/CheckListModel.h"
#include "printing/PrintSettings.h"
#include "printing/UUtimp32.h"
#include "shared/ListeNoms.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The number of letters A to Z offered by E_Debut. It is also the upper bound on the stored start
// index.
constexpr int kLetterCount = 26;

// Sets the object name and returns the same pointer, so a widget can be created, named and
// assigned in one expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Captions of the "Options Liste" check boxes. Box i maps to bit i of PrintOptions, both in
// SetData and in GetData.
const char* const kListOptions[TPrintCfg::PrintOptionCount] = {
    "Imprimer le n° de téléphone secondaire",
    "Imprimer le n° de téléphone bureau",
    "Imprimer le n° de fax",
    "Imprimer l'adresse email",
    "Imprimer le site web",
};

// The selection list's text of a name-list item: the last name (its first
// 30 characters), a blank and the first name (characters 32 to 56).
QString SelectionText(QStringView item)
{
    // Example: "Dupont" padded to 30 characters, then "Jean" starting at index 31, gives "Dupont
    // Jean". With no first name the result is "Dupont", because the outer trim drops the added
    // blank.
    return QString(item.left(30).trimmed().toString() + QLatin1Char(' ') + item.mid(31, 25)).trimmed();
}

} // namespace

TFiche_Impression::TFiche_Impression(UDeclar& d, TListeNoms& listeNoms, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d), m_liste(listeNoms)
{
    setObjectName(QStringLiteral("Fiche_Impression"));
    setWindowTitle(QStringLiteral("Imprimer le répertoire..."));
    // The plain font is kept because the group box below is made bold. Children inherit their
    // parent's font, so each one is set back to plain in the loop.
    const QFont plain = font();

    m_imprimer = Named(new QGroupBox(QStringLiteral(" &Imprimer : "), this), "GB_Imprimer");
    QFont bold = plain;
    bold.setBold(true);
    m_imprimer->setFont(bold);
    m_liste_ = Named(new QRadioButton(QStringLiteral("Le carnet d'adresse"), m_imprimer), "RB_Liste");
    m_fiche = Named(new QRadioButton(QStringLiteral("Les fiches"), m_imprimer), "RB_Fiche");
    m_uneParPage =
        Named(new QCheckBox(QStringLiteral("Imprimer une fiche par page"), m_imprimer), "CB_UneParPage");
    auto* imprimerLayout = new QVBoxLayout(m_imprimer);
    for (QWidget* w : std::initializer_list<QWidget*>{m_liste_, m_fiche, m_uneParPage}) {
        w->setFont(plain);
        imprimerLayout->addWidget(w);
    }
    // Both radio buttons share one handler. It reads m_fiche itself, so it does not matter which
    // button sent the click.
    connect(m_liste_, &QRadioButton::clicked, this, &TFiche_Impression::RB_ListeClick);
    connect(m_fiche, &QRadioButton::clicked, this, &TFiche_Impression::RB_ListeClick);

    m_tout = Named(new QCheckBox(QStringLiteral("Imprimer tout le répertoire"), this), "CB_Tout");
    connect(m_tout, &QCheckBox::clicked, this, &TFiche_Impression::CB_ToutClick);
    m_labelSelection = Named(new QLabel(QStringLiteral("Imprimer le répertoire :"), this), "Label_Selection");
    m_labelDe = Named(new QLabel(QStringLiteral("De"), this), "Label_De");
    m_labelA = Named(new QLabel(QStringLiteral("à"), this), "Label_A");
    m_debut = Named(new QComboBox(this), "E_Debut");
    // Item i is the letter 'A' + i, so an index is also a letter offset. E_Fin starts empty;
    // MajSelectionFin fills it.
    for (int i = 0; i < kLetterCount; ++i)
        m_debut->addItem(QString(QChar(u'A' + i)));
    m_fin = Named(new QComboBox(this), "E_Fin");
    m_labelDe->setBuddy(m_debut);
    m_labelA->setBuddy(m_fin);
    // The user's choices only: the dialog's own changes call the same steps itself.
    connect(m_debut, &QComboBox::activated, this, &TFiche_Impression::E_DebutChange);
    connect(m_fin, &QComboBox::activated, this, &TFiche_Impression::E_FinChange);

    m_model = new TCheckListModel(this);
    m_ckList = Named(new QListView(this), "CkListBox");
    m_ckList->setModel(m_model);
    m_ckList->setUniformItemSizes(true);
    m_ckList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ckList->setMinimumSize(220, 200);
    // The filter watches for focus leaving the list (see eventFilter).
    m_ckList->installEventFilter(this);
    m_deselection = Named(new QPushButton(QStringLiteral("Tout dé&sélectionner"), this), "B_Deselection");
    m_deselection->setToolTip(QStringLiteral("Désélectionne toute la liste"));
    connect(m_deselection, &QPushButton::clicked, this, &TFiche_Impression::B_DeselectionClick);

    auto* config =
        Named(new QGroupBox(QStringLiteral("Configuration pour l'impression des fiches"), this), "GB_Config");
    m_classeur = Named(new QTabWidget(config), "Classeur");
    m_pages = new TCardSettingsPages(d, m_classeur, this);
    auto* listPage = new QWidget(m_classeur);
    auto* listLayout = new QVBoxLayout(listPage);
    for (int i = 0; i < TPrintCfg::PrintOptionCount; ++i) {
        // Converted from UTF-8 because the captions contain accented letters.
        m_print[i] = new QCheckBox(QString::fromUtf8(kListOptions[i]), listPage);
        // Object names run from CB_Print0 to CB_Print4, following the option index.
        m_print[i]->setObjectName(QStringLiteral("CB_Print%1").arg(i));
        listLayout->addWidget(m_print[i]);
    }
    listLayout->addStretch(1);
    m_classeur->addTab(listPage, QStringLiteral("Options &Liste"));
    // Every tab whole and in sight: the dialog grows to hold the four.
    m_classeur->setUsesScrollButtons(false);
    m_classeur->setElideMode(Qt::ElideNone);
    auto* configLayout = new QVBoxLayout(config);
    configLayout->addWidget(m_classeur);

    m_ok = Named(new QPushButton(QStringLiteral("I&mprimer"), this), "Bouton_Ok");
    m_ok->setToolTip(QStringLiteral("Valide les modifications, imprime et quitte"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFiche_Impression::Bouton_OkClick);
    m_annuler = Named(new QPushButton(QStringLiteral("&Annuler"), this), "Bouton_Annuler");
    m_annuler->setToolTip(QStringLiteral("Annule les modifications et quitte"));
    // Annuler rejects without calling GetData, so changes made in the controls are not stored.
    // done() still closes the configuration.
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    // Shown while a job runs; its place is kept so that it can appear and be
    // painted without the dialog being laid out again.
    m_progress = Named(new QProgressBar(this), "PB_Progress");
    // The bar shows a percentage; ShowProgress converts counts into it.
    m_progress->setRange(0, 100);
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_progress->hide();

    auto* range = new QHBoxLayout;
    range->addWidget(m_labelDe);
    range->addWidget(m_debut);
    range->addWidget(m_labelA);
    range->addWidget(m_fin);
    range->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(m_imprimer);
    left->addWidget(m_tout);
    left->addWidget(m_labelSelection);
    left->addLayout(range);
    left->addWidget(m_ckList, 1);
    left->addWidget(m_deselection, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(config);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_annuler);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
}

void TFiche_Impression::FormShow()
{
    // FormActivate runs at every showing, so settings changed since the last showing are read back
    // into the controls.
    FormActivate();
    // Centred on a main window near a screen edge, the larger dialog would
    // stand partly off the screen.
    KeepInsideScreen(this);
}

bool TFiche_Impression::event(QEvent* event)
{
    // The base handler runs first. The printer caption is refreshed each time the window is
    // activated, including when focus comes back from another window.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) DisplayPrinter();
    return handled;
}

bool TFiche_Impression::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the list leaves no entry highlighted; the check marks stay.
    if (watched == m_ckList && event->type() == QEvent::FocusOut) {
        // The selection and the current index are cleared together. Clearing only one would leave
        // a highlight or a focus mark on a row.
        m_ckList->selectionModel()->clear();
        m_ckList->setCurrentIndex(QModelIndex());
    }
    // The event is not consumed, so the list still handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

void TFiche_Impression::FormActivate()
{
    // The dialog always opens on the first tab, with focus on the first radio button.
    m_classeur->setCurrentIndex(0);
    m_liste_->setFocus();
    // A failure to open is reported, but the steps below still run, so the dialog still opens.
    if (!OpenPrintCfg(m_d)) ShowError(PrintCfgOpenErrorMessage(m_d));
    // The order matters. The configuration is read, then the working values are filled from it,
    // then SetData copies them into the controls. ShowFirstChecked comes last because it needs the
    // checks that SetData set.
    ReadPrintCfg(m_d);
    ReadData();
    SetData();
    DisplayPrinter();
    ShowFirstChecked();
}

// The list opens on the entries that will be printed, not where it was left.
void TFiche_Impression::ShowFirstChecked()
{
    int row = 0;
    // Finds the first checked row. If none is checked, row ends equal to rowCount and falls back
    // to 0. An empty model scrolls nowhere. Example: rows 0 to 2 unchecked and row 3 checked puts
    // row 3 at the top of the view.
    while (row < m_model->rowCount() && !m_model->Checked(row))
        ++row;
    if (row == m_model->rowCount()) row = 0;
    if (m_model->rowCount() > 0) m_ckList->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
}

void TFiche_Impression::done(int result)
{
    // accept() and reject() both end here, so the configuration is closed on every path before the
    // base class hides the dialog.
    FormClose();
    QDialog::done(result);
}

void TFiche_Impression::FormClose()
{
    ClosePrintCfg(m_d);
}

void TFiche_Impression::ReadData()
{
    ReadPrintWorkingValues(m_d);
}

void TFiche_Impression::SetData()
{
    m_liste_->setChecked(m_d.PrintListe);
    // Each radio button is set explicitly, so exactly one is checked even on the first showing,
    // when neither was checked yet.
    m_fiche->setChecked(!m_d.PrintListe);
    m_uneParPage->setChecked(m_d.PrintUneParPage);
    m_tout->setChecked(m_d.PrintTout);
    // One card per page applies only when printing cards.
    m_uneParPage->setEnabled(m_fiche->isChecked());

    // Stored indexes are clamped to what the boxes offer. Example: a start of 30 becomes 25 ('Z');
    // E_Fin then holds one item, and any end index is clamped to 0. A negative index selects
    // nothing, and MajSelectionFin turns that into 0.
    if (m_d.PrintDebut >= kLetterCount) m_d.PrintDebut = kLetterCount - 1;
    m_debut->setCurrentIndex(m_d.PrintDebut);
    // E_Fin has to be filled for the start letter before the stored end index can be checked
    // against its count.
    MajSelectionFin();
    if (m_d.PrintFin >= m_fin->count()) m_d.PrintFin = m_fin->count() - 1;
    m_fin->setCurrentIndex(m_d.PrintFin);

    // The texts are rebuilt before checking, because MajSelectionListe reads each row's text to
    // decide its check.
    AfficheSelectionListe();
    SelectionEnabled();
    // This second call finds the count already right, but it still repairs an E_Fin left with no
    // current item by a negative stored end index.
    MajSelectionFin();
    MajSelectionListe(false);

    // The card pages load their controls from the same working values.
    m_pages->SetData();
    for (int i = 0; i < TPrintCfg::PrintOptionCount; ++i)
        m_print[i]->setChecked(m_d.PrintOptions & (1 << i));
}

void TFiche_Impression::GetData()
{
    m_d.PrintPhoto = m_pages->CB_Photo()->isChecked();
    m_d.PrintListe = m_liste_->isChecked();
    m_d.PrintTout = m_tout->isChecked();
    m_d.PrintUneParPage = m_uneParPage->isChecked();
    m_d.PrintDebut = m_debut->currentIndex();
    m_d.PrintFin = m_fin->currentIndex();
    // The stored flag is the opposite of the "not fill" box.
    m_d.PrintFill = !m_pages->CB_NotFill()->isChecked();
    m_d.PrintCtl3D = m_pages->CB_Ctl3D()->isChecked();
    // PrintOptions is rebuilt from zero, so an unchecked box clears its bit.
    m_d.PrintOptions = 0;
    for (int i = 0; i < TPrintCfg::PrintOptionCount; ++i) {
        if (m_print[i]->isChecked()) m_d.PrintOptions |= 1 << i;
    }
}

void TFiche_Impression::SaveData()
{
    SavePrintWorkingValues(m_d);
}

bool TFiche_Impression::WriteData()
{
    return WritePrintCfg(m_d);
}

void TFiche_Impression::DisplayPrinter()
{
    // Example: for a printer named "Laser", the caption reads "Imprimer avec : Laser". With no
    // name it reads "Imprimer :".
    m_imprimer->setTitle(m_d.PrinterName.isEmpty() ? QStringLiteral("Imprimer :")
                                                   : QStringLiteral("Imprimer avec : ") + m_d.PrinterName);
}

void TFiche_Impression::RB_ListeClick()
{
    m_uneParPage->setEnabled(m_fiche->isChecked());
}

void TFiche_Impression::CB_ToutClick()
{
    SelectionEnabled();
    MajSelectionListe(false);
}

void TFiche_Impression::SelectionEnabled()
{
    // The range controls and the list can be used only when the whole book is not being printed.
    const bool range = !m_tout->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_debut, m_fin, m_labelSelection, m_labelDe, m_labelA,
                                                      m_ckList, m_deselection})
        w->setEnabled(range);
    // While the whole book is printed, the list looks like part of the dialog.
    QPalette palette = m_ckList->palette();
    // The disabled-state background is given the window's colour.
    palette.setColor(QPalette::Disabled, QPalette::Base, this->palette().color(QPalette::Window));
    m_ckList->setPalette(palette);
}

void TFiche_Impression::E_DebutChange()
{
    // Changing the start letter can remove or add end letters, so E_Fin is rebuilt before the
    // checks are recomputed.
    MajSelectionFin();
    MajSelectionListe(false);
}

void TFiche_Impression::E_FinChange()
{
    MajSelectionListe(false);
}

void TFiche_Impression::B_DeselectionClick()
{
    MajSelectionListe(true);
}

void TFiche_Impression::AfficheSelectionListe()
{
    // The hourglass stays up while one text is built per name-list item. Row i of the model is
    // therefore name-list item i, which GetListRecIndex relies on.
    const THourglass hourglass;
    QStringList texts;
    texts.reserve(m_liste.Count());
    for (int i = 0; i < m_liste.Count(); ++i)
        texts.append(SelectionText(m_liste.ItemView(i)));
    m_model->SetTexts(std::move(texts));
}

void TFiche_Impression::MajSelectionFin()
{
    // Both boxes are given a current item before their indexes are used below.
    if (m_debut->currentIndex() < 0) m_debut->setCurrentIndex(0);
    if (m_fin->currentIndex() < 0 && m_fin->count() > 0) m_fin->setCurrentIndex(0);
    // E_Fin offers the letters from the start letter to 'Z': n = 26 - start index, so a start of
    // 'C' (2) gives 24 letters.
    const int n = kLetterCount - m_debut->currentIndex();
    if (m_fin->count() == n) return;
    const int kept = m_fin->currentIndex();
    int delta = 0;
    // Letters are removed and added only at the front, so the list always ends at 'Z'. delta
    // counts how far the kept item moved.
    while (m_fin->count() > n) {
        m_fin->removeItem(0);
        --delta;
    }
    while (m_fin->count() < n) {
        // Each insertion adds the letter just before the current first one. Example: with 24 items
        // (C..Z), 'Z' - 24 is 'B', then 'Z' - 25 is 'A'.
        m_fin->insertItem(0, QString(QChar(u'Z' - m_fin->count())));
        ++delta;
    }
    // Example: with a start of 'C' and 'F' (index 3) chosen, moving the start to 'E' removes two
    // letters, so 3 - 2 = 1, which is still 'F'. If the chosen letter was removed, the clamp picks
    // the new start letter. An empty E_Fin (kept -1, delta n) lands on 'Z'.
    m_fin->setCurrentIndex(std::clamp(kept + delta, 0, m_fin->count() - 1));
}

void TFiche_Impression::MajSelectionListe(bool clear)
{
    if (clear) {
        // The range from 0 to -1 contains no row, so no entry is left checked.
        m_model->CheckOnly(0, -1);
    } else if (m_tout->isChecked()) {
        // Every row from the first to the last is checked.
        m_model->CheckOnly(0, m_model->rowCount() - 1);
    } else {
        // The initial as the main window's letter tabs take it: a lower-case
        // a..z counts as its capital ("de Gaulle" is a D); any other first
        // character (an accent, a digit, none) is in no range.
        const QChar d = m_debut->currentText().at(0);
        // Both boxes hold at least one letter here, since n is at least 1.
        const QChar f = m_fin->currentText().at(0);
        const int rows = m_model->rowCount();
        for (int i = 0; i < rows; ++i) {
            const QChar c = TabInitial(m_model->Text(i));
            // Example: with the range C..F, "Durand" is checked, "Zola" is not, and a name
            // starting with an accented letter is in no range. The loop sets rows through
            // SetCheckedQuietly and signals once through ChecksChanged.
            m_model->SetCheckedQuietly(i, c >= u'A' && c <= u'Z' && c >= d && c <= f);
        }
        m_model->ChecksChanged();
    }
}

bool TFiche_Impression::ListeVide() const
{
    // Also true when the name list is empty.
    return m_model->rowCount() == 0 || !m_model->AnyChecked();
}

qint32 TFiche_Impression::GetListRecIndex(int index) const
{
    // The index refers to the name list; it matches the selection list's row because both are in
    // the same order.
    if (index < 0 || index >= m_liste.Count()) return -1;
    const qint32 numRec = GetNumRec(m_liste.Item(index));
    // Record numbers start at 1, indexes at 0: "12" gives 11. Any negative result of GetNumRec,
    // and a record number of 0, give -1.
    return numRec < 0 ? -1 : numRec - 1;
}

TPrintSelection TFiche_Impression::CheckedEntries() const
{
    TPrintSelection entries;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->Checked(i)) entries.append(TPrintEntry{m_model->Text(i), GetListRecIndex(i)});
    }
    return entries;
}

void TFiche_Impression::ShowProgress(qsizetype done, qsizetype total)
{
    // Example: 3 done of 7 gives 42. A total of 0 counts as finished (100).
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    // The bar is repainted only when the percentage changes, so there are at most 101 repaints per
    // job.
    if (percent == m_progressPercent) return;
    m_progressPercent = percent;
    m_progress->setValue(percent);
    // Painted at once: the job takes no events, so no click can reach the
    // dialog while it runs.
    m_progress->repaint();
}

void TFiche_Impression::Bouton_OkClick()
{
    // Nothing is stored and the dialog stays open, so the user can check some entries.
    if (ListeVide()) {
        ShowWarning(QStringLiteral("Il n'y a aucune fiche à imprimer !"));
        return;
    }
    // The settings are stored before the printer check, so they are kept even when there is no
    // printer to print on.
    GetData();
    SaveData();
    // A failed write was reported there; the settings still hold for this run.
    static_cast<void>(WriteData());

    if (!m_d.ThePrinter) {
        ShowWarning(PrinterMessages::NoDefaultPrinter());
        return;
    }
    TPrinter& printer = *m_d.ThePrinter;
    const bool liste = m_liste_->isChecked();
    if (liste) {
        try {
            // The paper size is read inside a try block, because reading it can throw
            // EPrinterError. The error is shown and nothing is printed.
            if (PhysicalHeightMm(printer) < kMinListPaperHeightMm) {
                ShowWarning(QStringLiteral("Le papier de l'imprimante est trop petit pour imprimer le carnet "
                                           "d'adresse :\ril doit mesurer au moins %1 mm de haut.")
                                .arg(kMinListPaperHeightMm));
                return;
            }
        } catch (const EPrinterError& e) {
            ShowWarning(e.Message());
            return;
        }
    }
    // The entries and flags are read once, before the job, so the job works on a fixed selection.
    const TPrintSelection entries = CheckedEntries();
    const bool oneCardPerPage = m_uneParPage->isChecked();
    const auto progress = [this](qsizetype done, qsizetype total) { ShowProgress(done, total); };
    TPrintResult result;
    {
        const THourglass hourglass;
        // Resetting the last percentage forces the first call to paint 0, even if the previous job
        // ended on that same value.
        m_progressPercent = -1;
        ShowProgress(0, entries.size());
        m_progress->show();
        // The bar is painted at once, before the job holds the thread.
        m_progress->repaint();
        result = RunPrintJob(
            printer, liste ? QStringLiteral("Répertoire Kestrova") : QStringLiteral("Fiches Kestrova"),
            [&](TPrinter& p) {
                if (liste)
                    PrintAddressList(p, m_d, m_d.PrintCfg, entries, progress);
                else
                    PrintCards(p, m_d, m_d.PrintCfg, entries, oneCardPerPage, progress);
            });
        // The bar is hidden while the hourglass is still up, before the hourglass goes away at the
        // end of this block.
        m_progress->hide();
    }
    if (result.Ok) {
        // accept() goes through done(), which closes the configuration.
        accept();
        return;
    }
    // The dialog stays open; a file name the user did not give is no failure.
    if (!result.Cancelled) ShowWarning(result.Error);
}
