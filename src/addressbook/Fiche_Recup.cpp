/*
 * Lists discarded contacts on the left and lets the user move them to the recovered list on the
 * right, with the arrow buttons or by dragging, or drop them on the bin to destroy them.
 * TRecupDropTarget gives both lists and the bin the same drag rules. Each target accepts drags
 * from one named source only, and on a drop runs a callback that does the same move as the
 * matching button. The caller fills the left list before showing the dialog, because FormShow
 * records the starting count that Valider compares against. Leaving by any other way than Valider
 * runs RecupereFiches before the dialog closes.
 */
#include "addressbook/Fiche_Recup.h"
#include "shared/gui/Hourglass.h"

#include "shared/ContactLifecycle.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordJournal.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 41;

} // namespace

// ---- Drag and drop ----------------------------------------------------------------

const QString& TRecupDropTarget::MimeType()
{
    static const QString type = QStringLiteral("application/x-kestrova-recup");
    return type;
}

// The payload carries no items, only the source widget's object name in UTF-8; AcceptsDrag
// compares it with the expected source, and the drop callback works from that source's current
// selection.
QMimeData* TRecupDropTarget::DragData(const QString& sourceName)
{
    auto* data = new QMimeData;
    data->setData(MimeType(), sourceName.toUtf8());
    return data;
}

// Each target has one source; a later call replaces both the source and the callback.
void TRecupDropTarget::SetDropSource(const QWidget* source, std::function<void()> onDrop)
{
    m_source = source;
    m_onDrop = std::move(onDrop);
}

// A null dragSource, as when the drag comes from outside this application, still passes if the
// payload names the source. For example, m_recupere accepts the payload "LBox_Efface", but a drag
// started in m_recupere carries "LBox_Recupere" and is refused, so no list takes drops from
// itself.
bool TRecupDropTarget::AcceptsDrag(const QMimeData* data, const QObject* dragSource) const
{
    if (!m_source || !data || !data->hasFormat(MimeType())) return false;
    if (dragSource && dragSource != m_source) return false;
    return QString::fromUtf8(data->data(MimeType())) == m_source->objectName();
}

bool TRecupDropTarget::HandleDragMove(QEvent* event)
{
    // Enter events derive from QDragMoveEvent, so this cast also serves dragEnterEvent.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (!AcceptsDrag(drag->mimeData(), drag->source())) {
        drag->ignore();
        return false;
    }
    // Copy: the source list must not delete the items itself, the drop has moved them.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    return true;
}

bool TRecupDropTarget::HandleDrop(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    if (!AcceptsDrag(drop->mimeData(), drop->source())) {
        drop->ignore();
        return false;
    }
    // Same copy action as during the move, so the source list keeps the items until the callback
    // moves them.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The callback runs after the drop is accepted and moves whatever is selected in the source at
    // that moment.
    if (m_onDrop) m_onDrop();
    return true;
}

TRecupList::TRecupList(QWidget* parent) : QListWidget(parent)
{
    // Extended selection lets several contacts be moved in one drag; DragDrop mode both starts
    // drags and receives them.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData* TRecupList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // The dragged items are not needed; the payload only names this list.
    Q_UNUSED(items);
    return DragData(objectName());
}

void TRecupList::dragEnterEvent(QDragEnterEvent* event)
{
    HandleDragMove(event);
}

void TRecupList::dragMoveEvent(QDragMoveEvent* event)
{
    HandleDragMove(event);
}

void TRecupList::dropEvent(QDropEvent* event)
{
    HandleDrop(event);
}

TRecupBin::TRecupBin(QWidget* parent) : QToolButton(parent)
{
    // The bin only receives drops; it starts none.
    setAcceptDrops(true);
}

void TRecupBin::dragEnterEvent(QDragEnterEvent* event)
{
    HandleDragMove(event);
}

void TRecupBin::dragMoveEvent(QDragMoveEvent* event)
{
    HandleDragMove(event);
}

void TRecupBin::dropEvent(QDropEvent* event)
{
    HandleDrop(event);
}

// ---- The dialog -----------------------------------------------------------------

TFiche_Recup::TFiche_Recup(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Recup"));
    setWindowTitle(QStringLiteral("Récupération des fiches effacées..."));
    SetHelpContext(this, kHelpContext);
    // F1 and the title-bar help button show the same help context.
    InstallFormHelp(this, [] { ShowHelpContext(kHelpContext); });

    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto list = [this](const char* name) {
        auto* l = new TRecupList(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumSize(210, 220);
        return l;
    };
    const auto small = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setFixedSize(32, 25);
        b->setAutoDefault(false);
        return b;
    };

    m_efface = list("LBox_Efface");
    m_recupere = list("LBox_Recupere");
    m_labelEfface = label("Label_Efface", QString());
    m_labelRecupere = label("Label_Recupere", QString());

    QPushButton* ajoute =
        small("BoutonAjoute", QStringLiteral(">"), QStringLiteral("Récupère les fiches sélectionnées"));
    QPushButton* ajouteTout =
        small("BoutonAjouteTout", QStringLiteral(">>"), QStringLiteral("Récupère toutes le fiches"));
    QPushButton* retireTout = small("BoutonRetireTout", QStringLiteral("<<"),
                                    QStringLiteral("Enlève toutes les fiches récupérées"));
    QPushButton* retire = small("BoutonRetire", QStringLiteral("<"),
                                QStringLiteral("Enlève les fiches récupérées sélectionnées"));

    m_bin = new TRecupBin(this);
    m_bin->setObjectName(QStringLiteral("Bouton_Supprime"));
    m_bin->setText(QStringLiteral("Corbeille"));
    m_bin->setToolTip(QStringLiteral("Supprime définitivement les fiches sélectionnées"));
    m_bin->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_bin->setIconSize(QSize(32, 32));
    m_bin->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_bin->setMinimumWidth(80);

    auto* valider = new QPushButton(QStringLiteral("Valider"), this);
    valider->setObjectName(QStringLiteral("Bouton_Valider"));
    valider->setToolTip(QStringLiteral("Valide les récupérations et quitte"));
    valider->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Bouton_Annuler"));
    annuler->setToolTip(QStringLiteral("Annule tout et quitte"));
    annuler->setAutoDefault(false);

    // Left to right adds and right to left removes. Only the left list may drop on the bin, so a
    // drag from the recovered list onto the bin is refused.
    m_recupere->SetDropSource(m_efface, [this] { AjouteFiches(); });
    m_efface->SetDropSource(m_recupere, [this] { RetireFiches(); });
    m_bin->SetDropSource(m_efface, [this] { SupprimeFiches(); });
    connect(ajoute, &QPushButton::clicked, this, &TFiche_Recup::AjouteFiches);
    connect(ajouteTout, &QPushButton::clicked, this, &TFiche_Recup::AjouteTout);
    connect(retireTout, &QPushButton::clicked, this, &TFiche_Recup::RetireTout);
    connect(retire, &QPushButton::clicked, this, &TFiche_Recup::RetireFiches);
    connect(m_bin, &QToolButton::clicked, this, &TFiche_Recup::SupprimeFiches);
    connect(valider, &QPushButton::clicked, this, &TFiche_Recup::Bouton_ValiderClick);
    // Annuler goes through reject, the same path as Esc and the close box.
    connect(annuler, &QPushButton::clicked, this, &TFiche_Recup::reject);

    auto* grid = new QGridLayout(this);
    const auto heading = [](QLabel* caption, QLabel* counter) {
        auto* row = new QHBoxLayout;
        row->addWidget(caption);
        row->addStretch();
        row->addWidget(counter);
        return row;
    };
    grid->addLayout(heading(label("Label1", QStringLiteral("Fiche(s) à récupérer :")), m_labelEfface), 0, 0);
    grid->addLayout(heading(label("Label2", QStringLiteral("Fiche(s) récupérée(s) :")), m_labelRecupere), 0,
                    2);
    grid->addWidget(m_efface, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {ajoute, ajouteTout, retireTout, retire})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_recupere, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_bin);
    bottom->addStretch();
    bottom->addWidget(valider);
    bottom->addWidget(annuler);
    grid->addLayout(bottom, 2, 0, 1, 3);
    // The fixed size constraint keeps the dialog at its layout's size, which matches the
    // fixed-size window hint.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Both lists are still empty here, so the counters read 0 until FormShow.
    MiseAjourCompteurs();
}

void TFiche_Recup::FormShow()
{
    // The count is taken at each showing, and RecupChanged is reset with it.
    m_initialCount = m_efface->count();
    m_d.RecupChanged = false;
    MiseAjourCompteurs();
    m_efface->setFocus();
}

void TFiche_Recup::MiseAjourCompteurs()
{
    m_labelEfface->setText(QString::number(m_efface->count()));
    m_labelRecupere->setText(QString::number(m_recupere->count()));
}

void TFiche_Recup::MoveItems(QListWidget* from, QListWidget* to, bool selectedOnly)
{
    // In list order, whatever order they were selected in.
    for (int row = 0; row < from->count();) {
        // The row advances only on a skip, because takeItem moves later rows up into the same
        // index. For example, with A (selected), B, C (selected): A is taken, B is now row 0 and
        // skipped, then C is taken, leaving only B.
        if (selectedOnly && !from->item(row)->isSelected()) {
            ++row;
            continue;
        }
        to->addItem(from->takeItem(row)); // the item itself moves, with its ownership
    }
}

void TFiche_Recup::AjouteFiches()
{
    MoveItems(m_efface, m_recupere, true);
    MiseAjourCompteurs();
}

void TFiche_Recup::AjouteTout()
{
    MoveItems(m_efface, m_recupere, false);
    MiseAjourCompteurs();
}

void TFiche_Recup::RetireFiches()
{
    MoveItems(m_recupere, m_efface, true);
    MiseAjourCompteurs();
}

void TFiche_Recup::RetireTout()
{
    MoveItems(m_recupere, m_efface, false);
    MiseAjourCompteurs();
}

void TFiche_Recup::SupprimeFiches()
{
    // Nothing is selected, so the user is warned and no confirmation is asked.
    if (m_efface->selectedItems().isEmpty()) {
        ShowWarning(QStringLiteral("Il n'y a aucune fiche sélectionnée !"));
        return;
    }
    if (ShowConfirmation(
            QStringLiteral("Attention les fiches sélectionnées seront définitivement détruites,\r"
                           "voulez-vous continuer ?")) != mrYes)
        return;
    // The loop walks the rows the same way as MoveItems. A failed write stops it with the failing
    // item and every later item still listed, while the items already discarded stay gone.
    for (int row = 0; row < m_efface->count();) {
        QListWidgetItem* item = m_efface->item(row);
        if (!item->isSelected()) {
            ++row;
            continue;
        }
        // SuppressionFiche has already shown the error when it returns false.
        if (!SuppressionFiche(item->text())) break;
        // After takeItem the list no longer owns the item, so it is deleted here.
        delete m_efface->takeItem(row);
    }
    MiseAjourCompteurs();
}

namespace {

// A change of the bin that could not be written is said; true when it was.
bool Written(const platform::TWriteResult& r)
{
    // The message lists the files that failed. When the earlier state was not restored,
    // NotRestoredMessage is added on a new line.
    if (!r.Ok())
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier %1").arg(FailedFileLines(r)) +
                  (r.Restored ? QString() : QLatin1Char('\r') + NotRestoredMessage()));
    return r.Ok();
}

} // namespace

bool TFiche_Recup::SuppressionFiche(const QString& item)
{
    // The contact's index is derived from the item's displayed text.
    return Written(DiscardContact(m_d, RecoveryItemIndex(item)));
}

bool TFiche_Recup::RecupereFiches()
{
    return Written(UndiscardContacts(m_d));
}

void TFiche_Recup::Bouton_ValiderClick()
{
    // Items that are in neither list went into the bin.
    m_d.RecupChanged = m_efface->count() + m_recupere->count() != m_initialCount;
    // RecupChanged is true only when items went into the bin, since moves keep the total. For
    // example, 10 at show, 3 binned and 4 recovered gives 3 + 4 = 7, not 10, so it is true; moves
    // alone keep 10, so it is false.
    accept();
}

void TFiche_Recup::reject()
{
    // Annuler, Esc and the close box alike: nothing discarded in this showing
    // may be lost.
    {
        // The hourglass is scoped so it disappears before the dialog closes.
        const THourglass hourglass;
        // A failed write is reported inside Written, and the dialog closes anyway.
        static_cast<void>(RecupereFiches());
    }
    QDialog::reject();
}
