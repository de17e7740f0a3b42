/*
 * Shows the contacts' coming birthdays, name days and other dates in a read-only grid, filtered by
 * a period and an event kind chosen in two combo boxes. The window owns the event entries built
 * from the contact file. The table model holds a reference to them plus the indices currently
 * shown, and a delegate paints each cell in its event kind's colour. FormShow sets up the legend
 * and grid, builds the entries and fills the grid with the widest choices. After that, a user's
 * choice enables Actualiser, which refilters the same entries without reading the file again.
 */
#include "addressbook/Fiche_NextMemo.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Sounds.h"

#include "shared/MessageBoxes.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Help context of both the window and its Aide button.
constexpr int kHelpNextMemo = 2;

// Column captions; CreateGrid also measures as many zeros as the date caption has characters to
// size the date column.
const char* const kHeaders[TNextMemoModel::kColumns] = {"", " Date      ", " Nom Prénom ", " Evénement "};

// The grid's fixed colour: that of the header cells of a plain grid.
QColor FixedColor()
{
    return QApplication::palette().color(QPalette::Button);
}

// Each cell filled in its row's colour, its text black, 2 px from the left
// and centred vertically; the kind column in the fixed colour only. No
// highlight for the selected cell: the colour says the kind.
class TNextMemoDelegate : public QStyledItemDelegate
{
public:
    // The delegate reads kinds and texts straight from this model, which must outlive it.
    TNextMemoDelegate(const TNextMemoModel& model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows past the shown events have kind 0 and are painted white and empty.
        const int kind = m_model.RowKind(index.row());
        const QColor back = index.column() == 0 ? FixedColor()
                            : kind > 0          ? TColorToQColor(EventKindColor(kind))
                                                : QColor(Qt::white);
        painter->save();
        painter->fillRect(option.rect, back);
        // Column 0's text is drawn in its own background colour, so the kind number is present but
        // cannot be seen.
        painter->setPen(index.column() == 0 ? back : QColor(Qt::black));
        painter->setFont(option.font);
        // Text starts 2 px in from the cell's left edge and is drawn directly, with no selection
        // or focus painting.
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          m_model.CellText(index.row(), index.column()));
        painter->restore();
    }

private:
    const TNextMemoModel& m_model;
};

} // namespace

// ---- The grid's model ------------------------------------------------------

TNextMemoModel::TNextMemoModel(const std::vector<TEventEntry>& entries, QObject* parent)
    : QAbstractTableModel(parent), m_entries(entries)
{
}

// A full reset, since any row may change and rowCount may grow or drop back to the minimum.
void TNextMemoModel::SetShown(std::vector<int> shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int TNextMemoModel::rowCount(const QModelIndex& parent) const
{
    // Never fewer than kMinRows, so a short or empty list still fills the grid with blank rows;
    // e.g. 4 events give 15 rows, 20 events give 20.
    return parent.isValid() ? 0 : std::max<int>(kMinRows, int(m_shown.size()));
}

int TNextMemoModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

int TNextMemoModel::RowKind(int row) const
{
    // Padding rows and any row past the shown events count as kind 0.
    if (row < 0 || row >= int(m_shown.size())) return 0;
    // The row maps through m_shown to an index into the window's entries.
    return m_entries[std::size_t(m_shown[std::size_t(row)])].Kind;
}

QString TNextMemoModel::CellText(int row, int column) const
{
    if (row < 0 || row >= int(m_shown.size())) return {};
    const TEventEntry& e = m_entries[std::size_t(m_shown[std::size_t(row)])];
    switch (column) {
    case 0:
        return QString::number(e.Kind);
    case 1:
        return e.DateText;
    case 2:
        return e.Name;
    case 3:
        return e.Label;
    default:
        return {};
    }
}

QVariant TNextMemoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    // Columns 1 to 3 report the same colours the delegate paints; column 0 reports none.
    if (role == Qt::BackgroundRole && index.column() > 0) {
        const int kind = RowKind(index.row());
        return kind > 0 ? TColorToQColor(EventKindColor(kind)) : QColor(Qt::white);
    }
    return {};
}

QVariant TNextMemoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from kHeaders; any other request goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return QString::fromUtf8(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- The window --------------------------------------------------------------

TFiche_NextMemo::TFiche_NextMemo(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_NextMemo"));
    setWindowTitle(QStringLiteral("Evénements à venir"));

    // Top panel: the two choices, the legend and "Actualiser".
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("P_Top"));
    m_span = new QComboBox(m_top);
    m_span->setObjectName(QStringLiteral("C_Span"));
    m_span->addItems({QStringLiteral("Une semaine"), QStringLiteral("Un mois"), QStringLiteral("Trois mois"),
                      QStringLiteral("Six mois"), QStringLiteral("Un an")});
    m_events = new QComboBox(m_top);
    m_events->setObjectName(QStringLiteral("C_Events"));
    m_events->addItems({QStringLiteral("Anniversaires"), QStringLiteral("Fêtes"),
                        QStringLiteral("Autres dates"), QStringLiteral("Tous")});
    // Nothing is selected yet. GetSpan and GetEvent read no selection as the last item, and
    // FormShow selects those items once the grid is filled.
    m_span->setCurrentIndex(-1);
    m_events->setCurrentIndex(-1);
    auto* choices = new QVBoxLayout;
    for (const auto& [caption, combo] :
         {std::pair{"Période d'affichage", m_span}, std::pair{"Evénements", m_events}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), m_top);
        label->setBuddy(combo);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(combo);
        combo->setMinimumWidth(130);
        choices->addLayout(row);
        // A choice of the user's (not one the window makes) asks for "Actualiser".
        connect(combo, &QComboBox::activated, this, [this] { m_update->setEnabled(true); });
    }

    auto* legend = new QGroupBox(QStringLiteral("Légende"), m_top);
    legend->setObjectName(QStringLiteral("GB_Legende"));
    auto* legendLayout = new QHBoxLayout(legend);
    const char* const captions[] = {"Anniversaire", "Fête", "Autre date"};
    // One framed, coloured label per kind of contact date; SetLegend colours label i with kind i +
    // 1.
    for (int i = 0; i < kContactDates; ++i) {
        auto* shape = new QFrame(legend);
        shape->setObjectName(QStringLiteral("S_Event%1").arg(i + 1));
        shape->setFrameShape(QFrame::Box);
        auto* frameLayout = new QHBoxLayout(shape);
        frameLayout->setContentsMargins(1, 1, 0, 0); // the frame sits 1 px up and left of its label
        m_legend[i] = new QLabel(QString::fromUtf8(captions[i]), shape);
        m_legend[i]->setObjectName(QStringLiteral("L_Event%1").arg(i + 1));
        m_legend[i]->setAlignment(Qt::AlignCenter);
        m_legend[i]->setAutoFillBackground(true);
        m_legend[i]->setMinimumWidth(80);
        frameLayout->addWidget(m_legend[i]);
        legendLayout->addWidget(shape);
    }

    m_update = new QPushButton(QStringLiteral("Actualiser"), m_top);
    m_update->setObjectName(QStringLiteral("B_Update"));
    // The default button, so Enter refreshes; Aide and Quitter opt out with setAutoDefault(false).
    m_update->setDefault(true);
    connect(m_update, &QPushButton::clicked, this, [this] { UpDateEvents(GetSpan(), GetEvent()); });

    auto* topLayout = new QHBoxLayout(m_top);
    topLayout->addLayout(choices);
    topLayout->addWidget(legend, 1);
    topLayout->addWidget(m_update, 0, Qt::AlignBottom);

    // The model keeps a reference to m_entries, which AddMemos fills later; the delegate paints
    // from this same model.
    m_model = new TNextMemoModel(m_entries, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("G_Memo"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TNextMemoDelegate(*m_model, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false); // each cell covers its own grid lines
    m_grid->setWordWrap(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->verticalHeader()->hide();

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("P_Bottom"));
    auto* help = new QPushButton(QStringLiteral("&Aide"), m_bottom);
    help->setObjectName(QStringLiteral("B_help"));
    help->setAutoDefault(false);
    SetHelpContext(help, kHelpNextMemo);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpNextMemo); });
    auto* close = new QPushButton(QStringLiteral("Quitter"), m_bottom);
    close->setObjectName(QStringLiteral("B_Close"));
    close->setToolTip(QStringLiteral("Ferme la fenêtre"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottomLayout = new QHBoxLayout(m_bottom);
    bottomLayout->addWidget(help);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_bottom);

    SetHelpContext(this, kHelpNextMemo);
    InstallFormHelp(this);
}

void TFiche_NextMemo::FormShow()
{
    // The grid is sized before AddMemos fills it. The filter it uses comes from the empty
    // selections, read as 'Un an' and 'Tous', and those same items are selected afterwards.
    SetLegend();
    CreateGrid();
    AddMemos();
    m_span->setFocus();
    // setCurrentIndex does not emit activated, so Actualiser stays disabled.
    m_span->setCurrentIndex(m_span->count() - 1);
    m_events->setCurrentIndex(m_events->count() - 1);
    CenterOnScreen(this);
}

void TFiche_NextMemo::SetLegend()
{
    for (int i = 0; i < kContactDates; ++i) {
        QPalette palette = m_legend[i]->palette();
        palette.setColor(QPalette::Window, TColorToQColor(EventKindColor(i + 1)));
        palette.setColor(QPalette::WindowText, Qt::black);
        m_legend[i]->setPalette(palette);
    }
}

void TFiche_NextMemo::CreateGrid()
{
    // Each row is 18 px of text plus a 1 px grid line, 19 px in all, the header included.
    const int row = kRowHeight + kGridLineWidth;
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(0);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(row);
    header->setStretchLastSection(true);
    // Header colours come from the user's option colours rather than the palette.
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                       " padding-left: 2px; }")
            .arg(TColorToQColor(m_d.OptBackColor).name(), TColorToQColor(m_d.OptTextColor).name()));
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(0);
    m_grid->verticalHeader()->setDefaultSectionSize(row);

    // 15 rows in sight: the header and 14 events.
    const int frame = 2 * m_grid->frameWidth();
    // E.g. with a 1 px frame: 15 * 19 + 2 = 287 px.
    m_grid->setFixedHeight(15 * row + frame);
    const int clientWidth = kFormWidth - frame;
    const QString zeros(QString::fromUtf8(kHeaders[1]).size(), QLatin1Char('0'));
    // Kind column 12 px, date column as wide as its run of zeros, name column 320 px; each also
    // gets one grid line.
    const int widths[3] = {12, m_grid->fontMetrics().horizontalAdvance(zeros), 320};
    int used = 0;
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnWidth(c, widths[c] + kGridLineWidth);
        used += widths[c] + kGridLineWidth;
    }
    // The event column takes what is left of the client width: e.g. with a 2 px frame and a 60 px
    // date column, 638 - (13 + 61 + 321) - 1 = 242.
    m_grid->setColumnWidth(3, clientWidth - used - kGridLineWidth);
    // The window is fixed at kFormWidth wide and at the height of the two panels and the grid
    // together.
    setFixedSize(kFormWidth, m_top->sizeHint().height() + m_grid->height() + m_bottom->sizeHint().height());
}

void TFiche_NextMemo::AddMemos()
{
    // On a read failure the error is shown, yet the grid is still filled from whatever m_entries
    // holds.
    const bool ok = BuildEventEntries(m_d, m_entries);
    if (!ok) ShowError(QStringLiteral("Impossible de lire le fichier %1").arg(m_d.PersoFileName));
    UpDateEvents(GetSpan(), GetEvent());
}

void TFiche_NextMemo::UpDateEvents(int span, int event)
{
    std::vector<int> shown;
    // Entries keep their order; only those in the period and of the chosen kind are listed, by
    // index.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const TEventEntry& e = m_entries[i];
        if (DateInSpan(span, e.Date) && EventInEvent(event, e.Kind)) shown.push_back(int(i));
    }
    m_model->SetShown(std::move(shown));
    // The current cell starts on row 0's date column, past the hidden kind column.
    m_grid->setCurrentIndex(m_model->index(0, 1));
    // Stays disabled until the user picks another item in a combo.
    m_update->setEnabled(false);
}

bool TFiche_NextMemo::DateInSpan(int span, double date) const
{
    return ::DateInSpan(m_d.Clock, span, date);
}

bool TFiche_NextMemo::EventInEvent(int event, int kind)
{
    return ::EventInEvent(event, kind);
}

int TFiche_NextMemo::GetSpan() const
{
    // No selection (index -1) counts as the last item: 'Un an' for the period, 'Tous' for the
    // kind.
    return m_span->currentIndex() < 0 ? m_span->count() - 1 : m_span->currentIndex();
}

int TFiche_NextMemo::GetEvent() const
{
    return m_events->currentIndex() < 0 ? m_events->count() - 1 : m_events->currentIndex();
}

int TFiche_NextMemo::GetNumEvent(int index) const
{
    // Index counts entries, not grid rows; out of range gives 0.
    if (index < 0 || index >= int(m_entries.size())) return 0;
    return m_entries[std::size_t(index)].Kind;
}

bool TFiche_NextMemo::NoDates(const TDataPerso& rec)
{
    return ::NoDates(rec);
}

void TFiche_NextMemo::done(int result)
{
    // Every close plays the cancel sound whatever the result, whether by Quitter, the window's
    // close button or Escape.
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    QDialog::done(result);
}
