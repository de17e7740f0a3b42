/*
 * Lists the coming memos in a fixed-size dialog: a TRdvGridModel shown in a table with its own
 * cell painting, in-place editors laid over cells, and a "..." button beside the current row that
 * opens TFiche_MoreRdv. FormShow rebuilds the grid and loads the memos, keeping the records read
 * and the order of the listed ones. Each edit goes through the model and sets m_modified. Closing
 * asks whether to save, and saving merges with what the other program wrote meanwhile. Rows and
 * columns here count from 1 and model indices from 0; Row and Col return 0 when no cell is
 * current.
 */
#include "memos/Fiche_ListeRdv.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "memos/Fiche_MoreRdv.h"
#include "memos/MemoList.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/StoredText.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The grid is sized to show exactly this many rows.
constexpr int kVisibleRows = TRdvGridModel::kMinRows;
constexpr int kSectionHeight = TFiche_ListeRdv::kRowHeight + 1; // a row and its grid line

// Gives the colour as a name that a style sheet accepts.
QString ColorName(TColor color)
{
    return TColorToQColor(color).name();
}

// Draws the data cells in the list's colours: the cell filled, its text 2
// pixels from the left and centred vertically, the current cell framed.
class TRdvCellDelegate : public QStyledItemDelegate
{
public:
    explicit TRdvCellDelegate(TFiche_ListeRdv* form) : QStyledItemDelegate(form), m_form(form) {}

    // CellColors takes a 1-based row, hence index.row() + 1. The text is clipped with an ellipsis
    // at its right, and the dotted frame is drawn one pixel in so its right and bottom edges stay
    // inside the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TRdvCellColors colors = m_form->CellColors(index.row() + 1);
        painter->save();
        painter->fillRect(option.rect, TColorToQColor(colors.Back));
        painter->setPen(TColorToQColor(colors.Text));
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 0, -1, 0);
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        if (option.state & QStyle::State_HasFocus) {
            QPen pen(TColorToQColor(colors.Text));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    TFiche_ListeRdv* m_form;
};

// Sets the object name and returns the widget, so building and naming fit in one expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TFiche_ListeRdv::TFiche_ListeRdv(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_ListeRdv"));
    setWindowTitle(QStringLiteral("Liste des Mémos à venir"));
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);

    m_model = new TRdvGridModel(d.UserFormatSettings, this);
    m_grid = Named(new QTableView(this), "G_Rdv");
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TRdvCellDelegate(this));
    // The view's own editing is off; every edit goes through the editors that EditGrid places over
    // the cell.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Without tab navigation, Tab takes the focus out of the grid instead of moving between cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Column 0 is the vertical header: fixed, without text, under B_More.
    QHeaderView* fixed = m_grid->verticalHeader();
    fixed->setSectionResizeMode(QHeaderView::Fixed);
    fixed->setMinimumSectionSize(1);
    fixed->setDefaultSectionSize(kSectionHeight);
    // The fixed column's width is kFixedWidth; PlaceMoreButton puts B_More over it.
    fixed->setFixedWidth(kFixedWidth);
    fixed->setSectionsClickable(false);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setFixedHeight(kSectionHeight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    m_grid->setCornerButtonEnabled(false);

    // The in-place editors, hidden until a cell is edited.
    QWidget* cells = m_grid->viewport();
    // The editors are children of the viewport, so visualRect geometry applies to them unchanged,
    // and eventFilter recognizes them by that parent.
    m_eDate = Named(new QDateEdit(cells), "E_Date");
    m_eDate->setCalendarPopup(true);
    m_eDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_eDate->setFrame(false);
    m_ePeriode = Named(new QComboBox(cells), "E_Periode");
    m_ePeriode->addItems({QStringLiteral("Hebdomadaire"), QStringLiteral("Bimensuel"),
                          QStringLiteral("Mensuel"), QStringLiteral("Bimestriel"),
                          QStringLiteral("Trimestriel"), QStringLiteral("Semestriel"),
                          QStringLiteral("Annuel"), QStringLiteral("Unique")});
    m_ePeriode->setFrame(false);
    m_eDelay = Named(new QSpinBox(cells), "E_Delay");
    m_eDelay->setRange(0, 10);
    m_eDelay->setFrame(false);
    m_eEndMonth = Named(new QComboBox(cells), "E_EndMonth");
    m_eEndMonth->setFrame(false);
    m_eLabel = Named(new QLineEdit(cells), "E_Label");
    m_eLabel->setValidator(new TStoredTextValidator(kLibelleLength, m_eLabel));
    m_eLabel->setFrame(false);
    // Each editor is filtered so that its keys and its focus loss reach eventFilter.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_eDate, m_ePeriode, m_eDelay, m_eEndMonth, m_eLabel}) {
        editor->hide();
        editor->installEventFilter(this);
    }

    // Parented to the grid rather than the viewport, so it can sit over the fixed column. NoFocus
    // leaves the focus in an open editor, and B_MoreClick commits that editor itself.
    m_bMore = Named(new QPushButton(QStringLiteral("..."), m_grid), "B_More");
    m_bMore->setToolTip(QStringLiteral("Plus de détails"));
    m_bMore->setFocusPolicy(Qt::NoFocus);
    m_bMore->setFixedSize(16, 18);
    m_bMore->setAutoDefault(false);
    m_bMore->hide();

    m_panel = Named(new QWidget(this), "P_Buttons");
    m_bHelp = Named(new QPushButton(QStringLiteral("&Aide"), m_panel), "B_help");
    m_bClose = Named(new QPushButton(QStringLiteral("&Quitter"), m_panel), "B_Close");
    m_bClose->setToolTip(QStringLiteral("Ferme la fenêtre"));
    for (QPushButton* b : {m_bHelp, m_bClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(m_panel);
    buttons->setContentsMargins(8, 6, 25, 6);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_bHelp);
    buttons->addWidget(m_bClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid);
    layout->addWidget(m_panel);

    // Created once, owned by the form, and run modally by B_MoreClick on each use.
    m_more = std::make_unique<TFiche_MoreRdv>();

    // The grid receives the key presses and the viewport the mouse presses; both are handled in
    // eventFilter.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { EditGrid(); });
    // A commit here uses m_editRow and m_editCol, so the value goes to the edited cell and not to
    // the newly current one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Moving in the grid commits an editor left open.
        if (OpenEditor()) G_RdvClick();
        PlaceMoreButton();
    });
    // On each scroll, an open editor is moved with its cell or hidden.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FollowScroll(); });
    // After a reset or a change, the date cell under the current row may have been emptied or
    // filled, so the button is placed again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { PlaceMoreButton(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { PlaceMoreButton(); });
    connect(m_bMore, &QPushButton::clicked, this, &TFiche_ListeRdv::B_MoreClick);
    connect(m_bHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
    // Quitter goes through reject, which asks whether to save.
    connect(m_bClose, &QPushButton::clicked, this, &TFiche_ListeRdv::reject);

    CreateGrid();
}

TFiche_ListeRdv::~TFiche_ListeRdv() = default;

// The current row from 1, or 0 when no cell is current.
int TFiche_ListeRdv::Row() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int TFiche_ListeRdv::Col() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

// An out-of-range row or column gives an invalid index and is ignored: SetCurrentCell(0, 1) leaves
// the current cell as it is.
void TFiche_ListeRdv::SetCurrentCell(int row, int col)
{
    const QModelIndex cell = m_model->index(row - 1, col - 1);
    if (cell.isValid()) m_grid->setCurrentIndex(cell);
}

// The row's colours depend on whether the row is hidden, whether it is the row awaiting a delete
// confirmation, the palette's base colour and the user's selection colour.
TRdvCellColors TFiche_ListeRdv::CellColors(int row) const
{
    return RdvCellColors(row, m_model->IsHidden(row), m_deleting && row == Row(),
                         QColorToTColor(m_grid->palette().color(QPalette::Base)), m_d.GridSelColor);
}

// ---- Grid, loading and saving ---------------------------------------------------

void TFiche_ListeRdv::CreateGrid()
{
    // Empties the model and paints the header in the user's option colours.
    m_model->Clear();
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral(
            "QHeaderView::section { background-color: %1; color: %2; border: none;"
            " border-right: 1px solid #808080; border-bottom: 1px solid #808080; padding-left: 2px; }")
            .arg(ColorName(m_d.OptBackColor), ColorName(m_d.OptTextColor)));

    // Sixteen memo rows under the header, no more, no less.
    const int frame = 2 * m_grid->frameWidth();
    // The height is the frame, one header section and kVisibleRows sections: with a 1-pixel frame
    // and 16 rows, it is 2 + 17 × kSectionHeight.
    m_grid->setFixedHeight(frame + kSectionHeight + kVisibleRows * kSectionHeight);
    // The width left for the columns once the frame, the fixed column and the scroll bar are taken
    // from the form's width.
    const int clientWidth =
        kFormWidth - frame - kFixedWidth - m_grid->verticalScrollBar()->sizeHint().width();

    // Columns 1 to 4 as wide as their header text written in zeros, the date
    // and the period at least as wide as their editors; the text takes the rest.
    const QFontMetrics metrics(m_grid->font());
    int used = 0;
    for (int col = 1; col <= 4; ++col) {
        const QString header = m_model->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        // The header text is measured as that many zeros: a five-letter header is as wide as
        // "00000".
        int width = metrics.horizontalAdvance(QString(header.size(), QLatin1Char('0')));
        if (col == TRdvGridModel::ColDate) width = std::max(width, m_eDate->sizeHint().width());
        if (col == TRdvGridModel::ColPeriode) width = std::max(width, m_ePeriode->sizeHint().width());
        m_grid->setColumnWidth(col - 1, width);
        used += width;
    }
    // The label column takes what is left, with at least 16 pixels: a client width of 500 with 320
    // used gives 180.
    m_grid->setColumnWidth(TRdvGridModel::ColLibelle - 1, std::max(clientWidth - used, 16));

    setFixedSize(kFormWidth, m_grid->height() + m_panel->sizeHint().height());
    // The edit position is reset as well, so FollowScroll and SetNewGridValue always have a cell
    // to refer to.
    SetCurrentCell(1, 1);
    m_editRow = 1;
    m_editCol = 1;
}

// LoadRdvLines fills m_loaded and reports in notSaved whether rolled memos could not be written
// back. m_listed keeps each line's Index in list order for MergeRdvSave. The error is shown only
// after the model holds the lines.
void TFiche_ListeRdv::AddMemos()
{
    bool notSaved = false;
    const std::vector<TRdvLine> lines = LoadRdvLines(m_d, &m_loaded, &notSaved);
    m_listed.clear();
    for (const TRdvLine& line : lines)
        m_listed.push_back(line.Index);
    m_model->Load(lines);
    if (notSaved) ShowError(RollNotSavedMessage(m_d.MemoFile.FileName(), m_d.MemoFile.WriteRefused()));
}

// Returns the model's records unchanged when the file cannot be reattached, or when it is still
// the same file and its records, rolled forward, equal m_loaded record for record. Otherwise it
// merges the two versions through MergeRdvSave.
std::vector<TDataRdv> TFiche_ListeRdv::RecordsToSave()
{
    const std::vector<TRdvSaved> rows = m_model->SavedRows();
    std::vector<TDataRdv> records;
    for (const TRdvSaved& row : rows)
        records.push_back(row.Rec);
    // The other program may have written the memo file since the list was
    // loaded (a dismissal, a memo added, a date moved on) or put a new one
    // in its place: what it wrote is kept.
    const bool sameFile = m_d.MemoFile.IsStillNamed();
    if (!sameFile && !m_d.MemoFile.Reattach()) return records;
    // One frozen time serves every roll and the merge, so they all see the same day.
    const TClock clock = m_d.Clock.Frozen();
    std::vector<TDataRdv> now = m_d.MemoFile.ReadAll();
    // Only the change made to rec is kept; the result of the roll is discarded.
    for (TDataRdv& rec : now)
        static_cast<void>(RollRdvForward(clock, rec));
    if (sameFile && now.size() == m_loaded.size() &&
        std::equal(now.begin(), now.end(), m_loaded.begin(), SameRdv))
        return records;
    return MergeRdvSave(
        m_loaded, m_listed, rows, now, sameFile, clock, [](const TDataRdv* mine, const TDataRdv* theirs) {
            const QString text = (mine ? mine : theirs)->Libelle;
            QString question;
            if (!mine)
                question = QStringLiteral("Le mémo « %1 », que vous avez supprimé, a été modifié dans "
                                          "l'autre programme depuis l'ouverture de la liste.\r"
                                          "Le supprimer quand même ?");
            else if (!theirs)
                question = QStringLiteral("Le mémo « %1 » a été supprimé dans l'autre programme "
                                          "depuis l'ouverture de la liste.\rGarder votre version ?");
            else
                question = QStringLiteral("Le mémo « %1 » a aussi été modifié dans l'autre programme "
                                          "depuis l'ouverture de la liste.\rGarder votre version ?");
            return ShowConfirmation(question.arg(text)) == mrYes;
        });
}

// The hourglass lasts only for the write, so it is gone before any message. On failure m_modified
// stays set and false is returned, so closing is refused. A failed reopen is reported, but the
// save still counts as done.
bool TFiche_ListeRdv::SaveDataRdv()
{
    platform::TWriteResult saved;
    {
        THourglass hourglass;
        saved = SaveMemoFile(m_d, RecordsToSave());
    }
    if (!saved.Done) {
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier \r") + m_d.MemoFileName +
                  CauseLine(saved.Cause));
        return false;
    }
    if (!saved.Reopened) ShowError(ReopenFailedMessage(saved.File, saved.Cause));
    m_modified = false;
    return true;
}

TDataRdv TFiche_ListeRdv::GetDataRdv(int row) const
{
    return m_model->RowRecord(row);
}

// A row without a memo line is ignored and is not marked modified.
void TFiche_ListeRdv::UpDateDataRdv(const TDataRdv& rec, int row)
{
    if (!m_model->Line(row)) return;
    m_modified = true;
    m_model->SetLineRecord(row, rec);
}

// ---- In-place editing ---------------------------------------------------------------

QWidget* TFiche_ListeRdv::OpenEditor() const
{
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_eDate, m_ePeriode, m_eDelay, m_eEndMonth, m_eLabel})
        if (editor->isVisible()) return editor;
    return nullptr;
}

// Any open editor is hidden without a commit. An empty cell, or a column outside 1 to 5, opens
// nothing. The edited cell is remembered in m_editRow and m_editCol for the later commit and for
// scrolling.
void TFiche_ListeRdv::EditGrid()
{
    EditHide();
    const int row = Row();
    const int col = Col();
    if (col < 1 || col > 5 || m_model->Cell(row, col).isEmpty()) return;
    m_editRow = row;
    m_editCol = col;
    const QString value = m_model->Cell(row, col);
    QWidget* editor = nullptr;
    switch (col) {
    case TRdvGridModel::ColDate: {
        const QDate date = ToQDate(m_model->CellDate(row));
        // A cell whose date cannot be converted opens on today.
        m_eDate->setDate(date.isValid() ? date : m_d.Clock.Today());
        editor = m_eDate;
        break;
    }
    case TRdvGridModel::ColPeriode:
        // A text that is not in the list leaves the combo box with no item selected.
        m_ePeriode->setCurrentIndex(m_ePeriode->findText(value, Qt::MatchExactly));
        editor = m_ePeriode;
        break;
    case TRdvGridModel::ColDelai:
        m_eDelay->setValue(TextToInt(value));
        editor = m_eDelay;
        break;
    case TRdvGridModel::ColEndMonth:
        AddEndMonthChoice();
        // A text that is not offered falls back to the first item, "NON".
        m_eEndMonth->setCurrentIndex(std::max(0, m_eEndMonth->findText(value, Qt::MatchExactly)));
        editor = m_eEndMonth;
        break;
    default:
        m_eLabel->setText(value);
        m_eLabel->selectAll();
        editor = m_eLabel;
        break;
    }
    editor->setGeometry(m_grid->visualRect(m_model->index(row - 1, col - 1)));
    editor->show();
    editor->raise();
    editor->setFocus();
}

// "NON" is always offered. "OUI" is added only when the row has a date and EndMonthChoiceOffered
// accepts its date, same-day flag and period.
void TFiche_ListeRdv::AddEndMonthChoice()
{
    const int row = m_editRow;
    const TRdvLine* line = m_model->Line(row);
    m_eEndMonth->clear();
    m_eEndMonth->addItem(QStringLiteral("NON"));
    const QString date = m_model->Cell(row, TRdvGridModel::ColDate);
    if (!date.isEmpty() &&
        EndMonthChoiceOffered(m_model->CellDate(row), line && line->Rec.IsSameDay,
                              StrToPeriodicite(m_model->Cell(row, TRdvGridModel::ColPeriode))))
        m_eEndMonth->addItem(QStringLiteral("OUI"));
}

// Commits the open editor into the remembered cell. A date goes into the cell and into the row's
// record, as both DateRdv and DateRef. Every other editor only sets the cell's text.
void TFiche_ListeRdv::SetNewGridValue()
{
    QWidget* editor = OpenEditor();
    if (!editor) return;
    const int row = m_editRow;
    const int col = m_editCol;
    const QString before = m_model->Cell(row, col);
    if (editor == m_eDate) {
        const double chosen = FromQDate(m_eDate->date());
        // The same day keeps the cell's value (an end-of-month date keeps its time).
        if (before.isEmpty() || DayNumberOf(chosen) != DayNumberOf(m_model->CellDate(row))) {
            TDataRdv rec = m_model->RowRecord(row);
            rec.DateRdv = chosen;
            rec.DateRef = chosen;
            // A same-day memo whose weekday no longer matches the new date loses that rule: with
            // Day 1 and a Tuesday chosen, IsSameDay becomes false and Day 0.
            if (rec.IsSameDay && m_eDate->date().dayOfWeek() != rec.Day) {
                rec.IsSameDay = false;
                rec.Day = 0;
            }
            m_model->SetCellDate(row, chosen);
            UpDateDataRdv(rec, row);
        }
    } else if (editor == m_ePeriode) {
        m_model->SetCell(row, col, m_ePeriode->currentText());
    } else if (editor == m_eDelay) {
        m_model->SetCell(row, col, QString::number(m_eDelay->value()));
    } else if (editor == m_eEndMonth) {
        m_model->SetCell(row, col, m_eEndMonth->currentText());
    } else {
        m_model->SetCell(row, col, m_eLabel->text());
    }
    // No end of month but on a month's last day, and never by days.
    if (!IsEndOfMonth(m_model->CellDate(row)) ||
        StrToPeriodicite(m_model->Cell(row, TRdvGridModel::ColPeriode)) < prMensuel)
        m_model->SetCell(row, TRdvGridModel::ColEndMonth, QStringLiteral("NON"));
    // Whitespace alone does not mark the list modified; for a date, UpDateDataRdv has already set
    // m_modified.
    if (before.trimmed() != m_model->Cell(row, col).trimmed()) m_modified = true;
}

// m_hiding tells eventFilter to ignore the focus loss caused by hiding.
void TFiche_ListeRdv::EditHide()
{
    // Hiding an editor moves the focus away from it; that is no commit.
    m_hiding = true;
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_eDate, m_ePeriode, m_eDelay, m_eEndMonth, m_eLabel})
        editor->hide();
    m_hiding = false;
}

// Discards the edit: the editor is hidden without SetNewGridValue, and the grid takes the focus
// back.
void TFiche_ListeRdv::CancelEdit()
{
    EditHide();
    m_grid->setFocus();
}

// Commits, then hides. With no open editor, SetNewGridValue returns at once and nothing changes.
void TFiche_ListeRdv::G_RdvClick()
{
    SetNewGridValue();
    EditHide();
}

// Wraps around: column 5 + 1 gives 1, and column 1 − 1 (or no current column) gives 5. With no
// current row, row 1 is used.
void TFiche_ListeRdv::MoveCurrentColumn(int step)
{
    int col = Col() + step;
    if (col > 5) col = 1;
    if (col < 1) col = 5;
    SetCurrentCell(std::max(Row(), 1), col);
}

// Escape cancels the edit. Return and Enter commit and move one column right. Left and Right do
// the same only in the combo and spin editors, since in the date and label editors they move the
// cursor. Returns true when the key was used.
bool TFiche_ListeRdv::EditorKey(QWidget* editor, int key)
{
    if (key == Qt::Key_Escape) {
        CancelEdit();
        return true;
    }
    const bool isText = editor == m_eDate || editor == m_eLabel;
    int step = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        step = 1;
    else if (!isText && key == Qt::Key_Right)
        step = 1;
    else if (!isText && key == Qt::Key_Left)
        step = -1;
    if (step == 0) return false;
    G_RdvClick();
    // The editor is already hidden when the current cell moves, so the currentChanged handler
    // finds nothing open and does not commit a second time.
    m_grid->setFocus();
    MoveCurrentColumn(step);
    return true;
}

// ---- Keys, scrolling, deleting, showing again, details ------------------------------

bool TFiche_ListeRdv::eventFilter(QObject* watched, QEvent* event)
{
    // F2, Return and Enter open an editor, Delete deletes the row and F4 shows the row again;
    // other keys go on to the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F2:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EditGrid();
            return true;
        case Qt::Key_Delete:
            DeleteRecord();
            return true;
        case Qt::Key_F4:
            UpDateRdvShow();
            return true;
        default:
            break;
        }
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press in the cells commits an open editor before the press moves the current cell; the
        // event still reaches the grid.
        G_RdvClick();
    } else if (watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->parentWidget() == m_grid->viewport()) {
        auto* editor = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress) {
            if (EditorKey(editor, static_cast<QKeyEvent*>(event)->key())) return true;
        } else if (event->type() == QEvent::FocusOut && editor == m_eDate && !m_hiding &&
                   editor->isVisible()) {
            // The date editor left for another control takes its date with it,
            // into the cell and the row's memo together. Its own calendar, the
            // grid (whose click commits) and another window do not count.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* next = QApplication::focusWidget();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && next != m_grid &&
                !(next && m_eDate->isAncestorOf(next)))
                G_RdvClick();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An editor whose cell leaves the viewport, even partly, is hidden through EditHide, which does
// not commit; otherwise it is moved with its cell.
void TFiche_ListeRdv::FollowScroll()
{
    const QRect cell = m_grid->visualRect(m_model->index(m_editRow - 1, m_editCol - 1));
    const QRect view = m_grid->viewport()->rect();
    if (cell.top() < 0 || cell.bottom() > view.bottom()) {
        EditHide();
    } else if (QWidget* editor = OpenEditor()) {
        editor->setGeometry(cell);
    }
    PlaceMoreButton();
}

// Shown only for a current row that has a date and is wholly in view. Its position is 2 pixels
// from the grid's left, over the fixed column, and one pixel below the row's top after mapping
// from the viewport to the grid.
void TFiche_ListeRdv::PlaceMoreButton()
{
    const int row = Row();
    const QRect cell = m_grid->visualRect(m_model->index(row - 1, 0));
    const QRect view = m_grid->viewport()->rect();
    if (row < 1 || m_model->Cell(row, TRdvGridModel::ColDate).isEmpty() || !cell.isValid() ||
        cell.top() < 0 || cell.bottom() > view.bottom()) {
        m_bMore->hide();
        return;
    }
    const QPoint top = m_grid->viewport()->mapTo(m_grid, cell.topLeft());
    m_bMore->move(2, top.y() + 1);
    m_bMore->show();
    m_bMore->raise();
}

// While m_deleting is set, CellColors paints the row apart. repaint() draws it at once, before the
// modal question. The flag is cleared whatever the answer, and the row is redrawn again.
void TFiche_ListeRdv::DeleteRecord()
{
    const int row = Row();
    if (row < 1 || m_model->IsEmptyRow(row)) return;
    m_deleting = true;
    m_model->RowChanged(row);
    m_grid->viewport()->repaint();
    const int answer = ShowConfirmation(QStringLiteral("Voulez-vous supprimer ce Mémo ?"));
    m_deleting = false;
    m_model->RowChanged(row);
    if (answer != mrYes) return;
    m_model->DeleteRow(row);
    m_modified = true;
    // The current row is limited to the new row count: deleting row 20 of 20 moves the current row
    // to 19.
    SetCurrentCell(std::min(row, m_model->RowCount()), std::max(Col(), 1));
    PlaceMoreButton();
}

// Sets Show on the current row's memo; a row without a memo does nothing.
void TFiche_ListeRdv::UpDateRdvShow()
{
    const int row = Row();
    const TRdvLine* line = m_model->Line(row);
    if (!line) return;
    TDataRdv rec = line->Rec;
    rec.Show = true;
    m_model->SetLineRecord(row, rec);
    m_modified = true;
}

// An open editor is committed first. The same-day option is offered only for monthly to annual
// memos that are not end of month. The weekday passed is 1 to 7, or 0 for a date that cannot be
// converted. The three returned fields are written only when one of them differs.
void TFiche_ListeRdv::B_MoreClick()
{
    G_RdvClick();
    const int row = Row();
    if (row < 1 || row > m_model->RowCount() || m_model->IsEmptyRow(row)) return;
    const TDataRdv noted = GetDataRdv(row);
    const bool sameDayEnabled =
        !noted.EndMonth && noted.Periodicite >= prMensuel && noted.Periodicite <= prAnnuel;
    const QDate alarm = ToQDate(noted.DateRdv);
    m_more->SetData(!noted.Show, sameDayEnabled, noted.IsSameDay && !noted.EndMonth,
                    alarm.isValid() ? alarm.dayOfWeek() : 0);

    // Beside the button, inside the screen's work area.
    QPoint at = m_bMore->mapToGlobal(QPoint(m_bMore->width(), 0));
    // Placed right of the button's top and kept inside the screen's work area.
    if (const QScreen* screen = this->screen())
        at = InsideArea(screen->availableGeometry(), at, m_more->size());
    m_more->move(at);
    if (m_more->exec() != QDialog::Accepted) return;

    TDataRdv rec = GetDataRdv(row);
    rec.Show = m_more->GetShow();
    rec.IsSameDay = m_more->GetIsSameDay();
    rec.Day = m_more->GetADay();
    if (rec.Show == noted.Show && rec.IsSameDay == noted.IsSameDay && rec.Day == noted.Day) return;
    UpDateDataRdv(rec, row);
}

// ---- Showing and closing --------------------------------------------------------------

void TFiche_ListeRdv::FormShow()
{
    EditHide();
    CreateGrid();
    AddMemos();
    SetCurrentCell(1, 1);
    m_modified = false;
    CenterOnScreen(this);
    m_grid->setFocus();
}

// An open edit is committed first so it counts. Yes closes only if the save succeeds, No closes
// without saving, and Cancel keeps the list open.
bool TFiche_ListeRdv::FormCloseQuery()
{
    G_RdvClick();
    if (!m_modified) return true;
    switch (ShowConfirmationCancel(QStringLiteral("Voulez-vous enregistrer les modifications ?"))) {
    case mrYes:
        return SaveDataRdv();
    case mrNo:
        return true;
    default:
        return false;
    }
}

// Both the close button and Escape end here; a refusal from FormCloseQuery keeps the dialog open.
void TFiche_ListeRdv::reject()
{
    if (!FormCloseQuery()) return;
    SetCurrentCell(1, 1);
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    QDialog::reject();
}
