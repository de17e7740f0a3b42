#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class TListeNoms;
struct UDeclar;

// The grid of names as a view on the name list: rows 1..ShownCount of the
// grid (rows 0.. here, the header row being the view's header) show the items
// FirstShown.. of the list; the grid has at least 15 rows besides its header.
// Only the rows on screen are ever asked for, so a list at the record limit
// shows at once.
class TGrilleModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kMinRows = 15;

    TGrilleModel(const TListeNoms& list, QObject* parent = nullptr);

    // Shows ShownCount items from FirstShown; 0 empties every row.
    void SetRange(int firstShown, int shownCount);
    int FirstShown() const { return m_firstShown; }
    int ShownCount() const { return m_shownCount; }

    // A text of its own in one cell ("Chargement en cours..." while the list
    // loads); an empty text gives the cell back to the list.
    void SetCellText(int row, int column, const QString& text);

    // The text a cell shows (Row counted from 0, below the header).
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TListeNoms& m_list;
    int m_firstShown = 0;
    int m_shownCount = 0;
    int m_cellRow = -1;
    int m_cellColumn = -1;
    QString m_cellText;
};

// Draws the selected row in the colours of the menu scheme (GridSelColor,
// GridSelFontColor), the others black on white, with horizontal lines only.
class TGrilleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TGrilleDelegate(const UDeclar& d, QObject* parent = nullptr) : QStyledItemDelegate(parent), m_d(d) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const UDeclar& m_d;
};

// The grid's view. It scrolls by whole rows down to the end of the list: a
// table view would align the last row with the bottom edge there and show
// only the lower part of the top row whenever the grid's height is not a
// whole number of rows (the window's height is the user's).
class TGrilleView : public QTableView
{
    Q_OBJECT
public:
    explicit TGrilleView(QWidget* parent = nullptr);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void AlignTopRow();
};
