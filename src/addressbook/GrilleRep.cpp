/*
 * Shows a sliding window of the name list in a table: the model reads each visible cell on demand
 * from TListeNoms at FirstShown + row and splits the item into name, first name, phone and mobile,
 * with one cell that can carry a text of its own. The delegate paints cells in the selection
 * colours held in UDeclar. The view scrolls by whole rows and, after each vertical scroll or
 * geometry change, puts the header offset back at the top row's start.
 */
#include "addressbook/GrilleRep.h"
#include "shared/gui/Colors.h"

#include "shared/ListeNoms.h"
#include "shared/UDeclar.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TGrilleModel::TGrilleModel(const TListeNoms& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

void TGrilleModel::SetRange(int firstShown, int shownCount)
{
    // A full reset, because the row count and every cell change together.
    beginResetModel();
    m_firstShown = firstShown;
    m_shownCount = shownCount;
    endResetModel();
}

void TGrilleModel::SetCellText(int row, int column, const QString& text)
{
    // The old override cell is repainted so it returns to the list's text; an empty text sets row
    // and column to -1. SetCellText(0, 1, "Chargement...") then SetCellText(0, 1, "") emits one
    // change for (0, 1) each time.
    const int oldRow = m_cellRow;
    const int oldColumn = m_cellColumn;
    m_cellRow = text.isEmpty() ? -1 : row;
    m_cellColumn = text.isEmpty() ? -1 : column;
    m_cellText = text;
    if (oldRow >= 0) Q_EMIT dataChanged(index(oldRow, oldColumn), index(oldRow, oldColumn));
    if (m_cellRow >= 0) Q_EMIT dataChanged(index(m_cellRow, m_cellColumn), index(m_cellRow, m_cellColumn));
}

QString TGrilleModel::CellText(int row, int column) const
{
    // The override is checked before the range test, so it shows even while ShownCount is 0.
    if (row == m_cellRow && column == m_cellColumn) return m_cellText;
    // Column 0 is always blank, as are the rows from ShownCount up to kMinRows.
    if (row < 0 || row >= m_shownCount || column <= 0 || column >= kColumns) return QString();
    // With FirstShown 40, row 2 reads item 42.
    const QString item = m_list.Item(m_firstShown + row);
    switch (column) {
    case 1:
        return GetNom(item);
    case 2:
        return GetPrenom(item);
    case 3:
        return GetTel(item);
    default:
        return GetMobile(item);
    }
}

int TGrilleModel::rowCount(const QModelIndex& parent) const
{
    // Three items give 15 rows, 12 of them blank.
    return parent.isValid() ? 0 : std::max(m_shownCount, kMinRows);
}

int TGrilleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TGrilleModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    return QVariant();
}

QVariant TGrilleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const char* const headers[kColumns] = {"", "Nom", "Prénom", "Tél. Fixe", "Tél. Mobile"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(headers[section]) : QString();
}

void TGrilleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    painter->save();
    const QRect r = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The whole cell is filled, so no style background shows through.
    painter->fillRect(r, selected ? TColorToQColor(m_d.GridSelColor) : QColor(Qt::white));
    painter->setPen(QColor(0xC0, 0xC0, 0xC0));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->setFont(option.font);
    painter->setPen(selected ? TColorToQColor(m_d.GridSelFontColor) : QColor(Qt::black));
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

TGrilleView::TGrilleView(QWidget* parent) : QTableView(parent)
{
    // Per-item scrolling makes the scroll bar's value a row number, which AlignTopRow relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TGrilleView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) AlignTopRow();
}

void TGrilleView::updateGeometries()
{
    QTableView::updateGeometries();
    // A resize can leave the base view's offset in the middle of a row.
    AlignTopRow();
}

void TGrilleView::AlignTopRow()
{
    QHeaderView* rows = verticalHeader();
    if (rows->count() == 0) return;
    // The scroll bar counts rows: its value is the row at the top.
    const int top = std::clamp(verticalScrollBar()->value(), 0, rows->count() - 1);
    const int offset = rows->sectionPosition(top);
    // Skipped when already aligned, so no needless repaint.
    if (rows->offset() == offset) return;
    rows->setOffset(offset);
    viewport()->update();
}
