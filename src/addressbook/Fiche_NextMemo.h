#pragma once

#include "addressbook/NextEvents.h"
#include "shared/widgets/Form.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The grid of the upcoming events: one fixed header row (the view's header)
// and, from row 0 of the model, one row per shown event, at least 15. Column
// 0 holds the kind, drawn in the fixed colour so that it does not show.
class TNextMemoModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kMinRows = 15;

    TNextMemoModel(const std::vector<TEventEntry>& entries, QObject* parent = nullptr);

    // The entries shown, by their index in the entries, in that order.
    void SetShown(std::vector<int> shown);
    const std::vector<int>& Shown() const { return m_shown; }
    // The text of a cell; empty below the shown events.
    QString CellText(int row, int column) const;
    // The kind of a row's event; 0 for an empty row.
    int RowKind(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<TEventEntry>& m_entries;
    std::vector<int> m_shown;
};

// "Evénements à venir": the contacts' coming birthdays, name days and other
// dates over a chosen period and of a chosen kind, in date order.
class TFiche_NextMemo : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kFormWidth = 640;
    static constexpr int kRowHeight = 18;
    static constexpr int kGridLineWidth = 1;

    explicit TFiche_NextMemo(UDeclar& d, QWidget* parent = nullptr);

    // Builds the entries from the contact file, then fills the grid.
    void AddMemos();
    // Fills the grid with the entries of period Span (0..4) and kind choice
    // Event (0..3).
    void UpDateEvents(int span, int event);
    bool DateInSpan(int span, double date) const;
    static bool EventInEvent(int event, int kind);
    // The selected choices; a choice with no selection counts as its last item.
    int GetSpan() const;
    int GetEvent() const;
    // The kind of entry Index; 0 beyond the entries.
    int GetNumEvent(int index) const;
    static bool NoDates(const TDataPerso& rec);
    void CreateGrid();
    void SetLegend();

    const std::vector<TEventEntry>& Entries() const { return m_entries; }
    TNextMemoModel* Model() const { return m_model; }
    QTableView* G_Memo() const { return m_grid; }

protected:
    void FormShow() override;

public Q_SLOTS:
    void done(int result) override;

private:
    UDeclar& m_d;
    std::vector<TEventEntry> m_entries;
    TNextMemoModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QComboBox* m_span = nullptr;
    QComboBox* m_events = nullptr;
    QLabel* m_legend[kContactDates] = {};
    QPushButton* m_update = nullptr;
};
