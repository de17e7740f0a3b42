#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// The memo list's data: the memos loaded from Memo.fic and the grid's rows.

// One listed memo: its record as loaded (then as rewritten by a change of
// its date or of its details) and its index in Memo.fic when it was loaded.
struct TRdvLine
{
    TDataRdv Rec;
    qint32 Index = 0;
};

// The memos of the open memo file as the list shows them: each brought up
// to its current occurrence, the moved ones written back at once (a failed
// write leaves the memo listed as moved), expired one-offs left out,
// only the first MaxRecords records looked at. In order of alarm date, then
// of anchor day, then of the rest of the memo's list line (period, lead, end
// of month, weekday, text, index, hidden flag) without regard to case.
// Loaded, when given, gets every record of the file as the pass left it
// (expired ones too), in file order: what the save compares the file with.
// NotSaved, when given, is set when the memos moved could not all be saved.
std::vector<TRdvLine> LoadRdvLines(UDeclar& d, std::vector<TDataRdv>* loaded = nullptr,
                                   bool* notSaved = nullptr);

// One memo as the list saves it: its record as its row gives it now, and
// for a memo of the file the index it was loaded from and the record its
// row gave when loaded, by which the save tells what the user changed.
struct TRdvSaved
{
    TDataRdv Rec;
    qint32 Index = -1; // -1: a row the user added
    TDataRdv AsLoaded;
};

// Whether two memos are the same in every field.
bool SameRdv(const TDataRdv& a, const TDataRdv& b);

// A memo that both the user and the other program changed since the list was
// loaded, in ways that do not combine: Mine is the user's version (null when
// the user deleted it), Theirs the other program's (null when it deleted
// it). True keeps the user's.
using TKeepMine = std::function<bool(const TDataRdv* mine, const TDataRdv* theirs)>;

// The memos the list saves once the memo file changed under it. Loaded is
// the file as the list loaded it, Listed the indexes it listed, Rows what
// the list saves now, Now the file as it is (brought up to date with the
// same clock), SameFile whether it is still the file loaded (written in
// place since) rather than one put in its place. The memos of both are
// matched (by index in the same file, else by text and period); for each
// memo of the list, a side that did not change it takes the other's
// version, and changes to different fields combine (the other program's
// dismissal with the user's new text). Memos the other program added are
// kept, expired one-offs left out. Rows come first in their order.
std::vector<TDataRdv> MergeRdvSave(const std::vector<TDataRdv>& loaded, const std::vector<qint32>& listed,
                                   const std::vector<TRdvSaved>& rows, const std::vector<TDataRdv>& now,
                                   bool sameFile, const TClock& clock, const TKeepMine& keepMine);

// The grid's rows, in the grid's own numbering: data rows from 1 (row 0 is
// the header), columns 1 to 5 (date, period, lead, end of month, text;
// column 0 is the fixed column). Row r belongs to line r - 1; the rows past
// the last line are empty, and there are never fewer than kMinRows of them.
// Each date cell keeps its date as a value beside its text, so that a row
// never reads its date back through the locale.
class TRdvGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kMinRows = 16;
    enum TColumn
    {
        ColDate = 1,
        ColPeriode = 2,
        ColDelai = 3,
        ColEndMonth = 4,
        ColLibelle = 5,
    };

    explicit TRdvGridModel(const TFormatSettings& settings, QObject* parent = nullptr);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // Rows 1 to RowCount, columns 1 to 5; empty outside.
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    // The date cell's value (0 when the cell is empty) and its "dd/mm/yyyy" text.
    double CellDate(int row) const;
    void SetCellDate(int row, double date);
    QString DateText(double date) const;

    // Row's line; null for a row without one.
    const TRdvLine* Line(int row) const;
    // Replaces the record of Row's line, which keeps its index (no line: nothing).
    void SetLineRecord(int row, const TDataRdv& rec);
    bool IsEmptyRow(int row) const;
    // The row's memo hidden ("Ne plus afficher").
    bool IsHidden(int row) const;

    // The record of a row: valid with a date; the anchor date, weekday, kept
    // weekday and Show from its line (a row without line is shown); the
    // alarm date, end of month, text, period and lead from its cells.
    TDataRdv RowRecord(int row) const;
    // The records of the rows whose date cell is not empty, in row order, as
    // they are saved (no kept weekday without a weekday).
    std::vector<TDataRdv> SavedRecords() const;
    // The same with what each row was when loaded.
    std::vector<TRdvSaved> SavedRows() const;

    // kMinRows empty rows.
    void Clear();
    // One row per line (at least kMinRows), the cells copied from the lines.
    void Load(const std::vector<TRdvLine>& lines);
    // The rows after Row move up one; a row is dropped while there are more
    // than kMinRows, else the last one is emptied.
    void DeleteRow(int row);
    // Repaints Row.
    void RowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct TRow
    {
        std::array<QString, 5> Cells;
        double Date = 0;
        bool HasLine = false;
        TRdvLine Line;
        TDataRdv AsLoaded; // the row's record as it was loaded
    };
    TRow* RowAt(int row);
    const TRow* RowAt(int row) const;

    const TFormatSettings& m_settings;
    std::vector<TRow> m_rows;
};
