/*
 * Loads the memo file into sorted list lines, merges the list being saved with what the other
 * program wrote since loading, and holds the grid model behind the memo list. LoadRdvLines rolls
 * the file forward and drops expired memos. It sorts the rest by alarm day, then anchor day, then
 * by the collated text of the remaining fields. MergeRdvSave matches loaded records to the file's
 * current ones and, row by row, chooses the list's version, the file's, or a field-by-field merge.
 * It calls KeepMine when both sides changed one memo. TRdvGridModel keeps, per row, five cell
 * texts, a date value, the loaded line and the record the row gave when loaded. Rows are numbered
 * from 1, and there are never fewer than kMinRows.
 */
#include "memos/MemoList.h"

#include "memos/MemoRules.h"
#include "shared/Collation.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <algorithm>
#include <array>

namespace {

// The memo-list line after its three date fields, the list's tie-break,
// written into Tail (whose room is reused from memo to memo).
void LineTail(const TRdvLine& line, QString& tail)
{
    // Built on first use: the name of each period code 0 to 7.
    static const std::array<QString, 8> kPeriodes = [] {
        std::array<QString, 8> names;
        for (quint8 code = 0; code < 8; ++code)
            names[code] = PeriodiciteToStr(code);
        return names;
    }();
    const TDataRdv& r = line.Rec;
    const QChar lf = QLatin1Char('\n');
    tail.clear();
    // Only the low seven bits choose the name, so 0x81 gives code 1's name; a code of 8 or more
    // leaves the field empty.
    if ((r.Periodicite & 0x7F) < 8) tail += kPeriodes[r.Periodicite & 0x7F];
    tail += lf;
    tail += QString::number(r.Delai) + lf;
    // The fields are joined by newlines in a fixed order (period, lead, end of month, day, kept
    // weekday, text, index, hidden), so the collation compares them in that order.
    tail += (r.EndMonth ? QLatin1String("OUI\n") : QLatin1String("NON\n"));
    tail += QString::number(r.Day) + lf;
    tail += (r.IsSameDay ? QLatin1String("1\n") : QLatin1String("0\n"));
    tail += EntryFieldText(r.Libelle) + lf;
    // The file index differs between lines, so two tails never compare equal.
    tail += QString::number(line.Index) + lf;
    tail += (r.Show ? QLatin1String("0\n") : QLatin1String("1\n"));
}

} // namespace

std::vector<TRdvLine> LoadRdvLines(UDeclar& d, std::vector<TDataRdv>* loaded, bool* notSaved)
{
    TRdvFileRoll roll = RollRdvFileForward(d);
    // Copied before the loop below moves records out of roll.Records.
    if (loaded) *loaded = roll.Records;
    // Not saved means a write failed, or memos were moved forward but the file refused writing.
    if (notSaved) *notSaved = roll.WriteFailed || (roll.Changed > 0 && d.MemoFile.WriteRefused());
    // Records past MaxRecords are not listed, but they stay in *loaded.
    const std::size_t count = std::min(roll.Records.size(), static_cast<std::size_t>(UDeclar::MaxRecords));
    std::vector<TRdvLine> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // An expired memo is skipped, but Index keeps the file position, so the listed indexes can
        // have gaps.
        if (roll.Results[i] == TRollForward::Expired) continue;
        lines.push_back({std::move(roll.Records[i]), static_cast<qint32>(i)});
    }

    // Ordered by alarm day and anchor day; memos on the same two days by the
    // rest of their lines, whose sort keys are made for them only, once, in
    // one buffer.
    struct TKeyed
    {
        // Day numbers of the alarm date and the anchor date; Line indexes lines; Key locates the
        // sort key in the run's buffer.
        qint64 Alarm;
        qint64 Anchor;
        std::size_t Line;
        collation::TKeyRef Key;
    };
    std::vector<TKeyed> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        order.push_back({DayNumberOf(lines[i].Rec.DateRdv), DayNumberOf(lines[i].Rec.DateRef), i, {}});
    // Stable, so memos with equal days keep file order until their keys are compared.
    std::stable_sort(order.begin(), order.end(), [](const TKeyed& a, const TKeyed& b) {
        return a.Alarm != b.Alarm ? a.Alarm < b.Alarm : a.Anchor < b.Anchor;
    });
    QByteArray keys;
    QString tail;
    for (auto first = order.begin(); first != order.end();) {
        // last ends the run of entries sharing first's alarm and anchor days.
        const auto last = std::find_if(first, order.end(), [&](const TKeyed& k) {
            return k.Alarm != first->Alarm || k.Anchor != first->Anchor;
        });
        // Keys are made only for runs of two or more. Three memos on the same two days add three
        // keys to the buffer, each recorded by offset and length.
        if (last - first > 1) {
            // Each run reuses the buffer from its start, so offsets count from this run's first
            // key.
            keys.clear();
            for (auto it = first; it != last; ++it) {
                LineTail(lines[it->Line], tail);
                const auto offset = static_cast<quint32>(keys.size());
                collation::AppendSortKey(tail, keys);
                it->Key = {offset, static_cast<quint32>(keys.size()) - offset};
            }
            // Taken after every append of the run, because an append may move the buffer; offsets
            // stay valid where a pointer would not.
            const char* base = keys.constData();
            std::stable_sort(first, last, [base](const TKeyed& a, const TKeyed& b) {
                return collation::CompareKeys(base + a.Key.Offset, a.Key.Length, base + b.Key.Offset,
                                              b.Key.Length) < 0;
            });
        }
        first = last;
    }
    std::vector<TRdvLine> sorted;
    sorted.reserve(lines.size());
    for (const TKeyed& k : order)
        sorted.push_back(std::move(lines[k.Line]));
    return sorted;
}

// ---- Saving over the other program's changes ---------------------------------------

bool SameRdv(const TDataRdv& a, const TDataRdv& b)
{
    // All ten fields that ForEachRdvField visits.
    return a.Valide == b.Valide && a.DateRef == b.DateRef && a.DateRdv == b.DateRdv &&
           a.EndMonth == b.EndMonth && a.Day == b.Day && a.IsSameDay == b.IsSameDay &&
           a.Libelle == b.Libelle && a.Periodicite == b.Periodicite && a.Delai == b.Delai && a.Show == b.Show;
}

namespace {

// A memo's fields one by one, for a merge field by field.
template <class TVisit> void ForEachRdvField(TVisit&& visit)
{
    visit(&TDataRdv::Valide);
    visit(&TDataRdv::DateRef);
    visit(&TDataRdv::DateRdv);
    visit(&TDataRdv::EndMonth);
    visit(&TDataRdv::Day);
    visit(&TDataRdv::IsSameDay);
    visit(&TDataRdv::Libelle);
    visit(&TDataRdv::Periodicite);
    visit(&TDataRdv::Delai);
    visit(&TDataRdv::Show);
}

// Mine and Theirs combined over their common origin: each field from the
// side that changed it. False when both changed one field otherwise.
bool MergeFields(const TDataRdv& mine, const TDataRdv& mineAsLoaded, const TDataRdv& theirs,
                 const TDataRdv& theirsAsLoaded, TDataRdv& merged)
{
    // Starts from their version; each field changed on this side since loading then overwrites
    // theirs.
    merged = theirs;
    bool combined = true;
    ForEachRdvField([&](auto field) {
        if (mine.*field == mineAsLoaded.*field) return;
        // Both sides setting a field to the same value is no conflict. On a conflict the merged
        // record still gets this side's value, but false is returned. For example, text changed
        // here and lead changed there merge to true; the text changed differently on both sides
        // gives false.
        if (theirs.*field != theirsAsLoaded.*field && theirs.*field != mine.*field) combined = false;
        merged.*field = mine.*field;
    });
    return combined;
}

// For each memo loaded, the index of the same memo in Now, -1 when none is.
std::vector<qint64> MatchRdvs(const std::vector<TDataRdv>& loaded, const std::vector<TDataRdv>& now,
                              bool sameFile)
{
    // taken makes each current record the match of at most one loaded record.
    std::vector<qint64> match(loaded.size(), -1);
    std::vector<bool> taken(now.size(), false);
    const auto same = [](const TDataRdv& a, const TDataRdv& b) {
        return a.Libelle == b.Libelle && a.Periodicite == b.Periodicite;
    };
    // Written in place, a memo keeps its index.
    if (sameFile) {
        for (std::size_t i = 0; i < std::min(loaded.size(), now.size()); ++i) {
            if (!same(loaded[i], now[i])) continue;
            match[i] = qint64(i);
            taken[i] = true;
        }
    }
    // Saved whole, it may be anywhere: the same text and anchor day first,
    // then the same text, then, its text changed, the same anchor day.
    const auto sameDay = [](const TDataRdv& a, const TDataRdv& b) {
        return a.Periodicite == b.Periodicite && DayNumberOf(a.DateRef) == DayNumberOf(b.DateRef);
    };
    // Each pass runs only over loaded memos still unmatched and takes the first free current
    // record it accepts, in file order. A memo whose anchor day the other program moved fails the
    // first pass and matches on text in the second.
    const std::function<bool(const TDataRdv&, const TDataRdv&)> passes[] = {
        [&](const TDataRdv& a, const TDataRdv& b) { return same(a, b) && sameDay(a, b); }, same, sameDay};
    for (const auto& pass : passes) {
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            if (match[i] >= 0) continue;
            for (std::size_t j = 0; j < now.size(); ++j) {
                if (taken[j] || !pass(loaded[i], now[j])) continue;
                match[i] = qint64(j);
                taken[j] = true;
                break;
            }
        }
    }
    return match;
}

} // namespace

std::vector<TDataRdv> MergeRdvSave(const std::vector<TDataRdv>& loaded, const std::vector<qint32>& listed,
                                   const std::vector<TRdvSaved>& rows, const std::vector<TDataRdv>& now,
                                   bool sameFile, const TClock& clock, const TKeepMine& keepMine)
{
    // A current record no loaded memo matched counts below as added by the other program.
    const std::vector<qint64> match = MatchRdvs(loaded, now, sameFile);
    std::vector<bool> matched(now.size(), false);
    for (const qint64 j : match)
        if (j >= 0) matched[std::size_t(j)] = true;
    // Null when the index is outside loaded or no current record matched it, that is, when the
    // memo is gone from the file as now read.
    const auto theirsOf = [&](qint32 index) -> const TDataRdv* {
        if (index < 0 || std::size_t(index) >= loaded.size() || match[std::size_t(index)] < 0) return nullptr;
        return &now[std::size_t(match[std::size_t(index)])];
    };
    // A memo missing from the file counts as changed by the other program.
    const auto theyChanged = [&](qint32 index) {
        const TDataRdv* theirs = theirsOf(index);
        return !theirs || !SameRdv(*theirs, loaded[std::size_t(index)]);
    };

    std::vector<TDataRdv> records;
    std::vector<bool> kept(loaded.size(), false);
    for (const TRdvSaved& row : rows) {
        // A row that was not loaded from the file goes in as it is.
        if (row.Index < 0 || std::size_t(row.Index) >= loaded.size()) {
            records.push_back(row.Rec);
            continue;
        }
        // Loaded memos never marked here are the ones the user deleted, handled after this loop.
        kept[std::size_t(row.Index)] = true;
        const bool mineChanged = !SameRdv(row.Rec, row.AsLoaded);
        // When the other program left the memo as loaded, this row wins, edited or not.
        if (!theyChanged(row.Index)) {
            records.push_back(row.Rec);
            continue;
        }
        const TDataRdv* theirs = theirsOf(row.Index);
        // Only the other program changed it: its version is written, or nothing when it removed
        // the memo.
        if (!mineChanged) {
            if (theirs) records.push_back(*theirs);
            continue;
        }
        TDataRdv merged;
        // Both changed it: a clean field merge is written; otherwise keepMine decides. When their
        // side removed the memo (theirs null) and keepMine refuses, the memo is dropped.
        if (theirs && MergeFields(row.Rec, row.AsLoaded, *theirs, loaded[std::size_t(row.Index)], merged))
            records.push_back(merged);
        else if (keepMine(&row.Rec, theirs))
            records.push_back(row.Rec);
        else if (theirs)
            records.push_back(*theirs);
    }
    // The memos the user deleted: gone, unless the other program changed
    // them meanwhile and the user wants them back.
    for (const qint32 index : listed) {
        // Skips indexes not listed and memos still in the grid; what remains was deleted by the
        // user.
        if (index < 0 || std::size_t(index) >= loaded.size() || kept[std::size_t(index)]) continue;
        const TDataRdv* theirs = theirsOf(index);
        // A null mine tells keepMine the user's side is a deletion; their changed version comes
        // back only when keepMine returns false.
        if (theirs && theyChanged(index) && !keepMine(nullptr, theirs)) records.push_back(*theirs);
    }
    // The memos the other program added, where they are still to come.
    for (std::size_t j = 0; j < now.size(); ++j) {
        // Unmatched current records that IsRdvExpired rejects are not carried over; the others are
        // appended after the list's rows.
        if (matched[j] || IsRdvExpired(clock, now[j].Periodicite, now[j].DateRef)) continue;
        records.push_back(now[j]);
    }
    return records;
}

// ---- The grid's rows --------------------------------------------------------------

TRdvGridModel::TRdvGridModel(const TFormatSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(settings), m_rows(kMinRows)
{
}

TRdvGridModel::TRow* TRdvGridModel::RowAt(int row)
{
    // Rows are numbered from 1; any other number gives null.
    return row >= 1 && row <= RowCount() ? &m_rows[static_cast<std::size_t>(row - 1)] : nullptr;
}

const TRdvGridModel::TRow* TRdvGridModel::RowAt(int row) const
{
    return row >= 1 && row <= RowCount() ? &m_rows[static_cast<std::size_t>(row - 1)] : nullptr;
}

QString TRdvGridModel::Cell(int row, int col) const
{
    const TRow* r = RowAt(row);
    // Columns run from 1 to 5; outside that, or outside the rows, the text is empty.
    return r && col >= 1 && col <= 5 ? r->Cells[static_cast<std::size_t>(col - 1)] : QString();
}

void TRdvGridModel::SetCell(int row, int col, const QString& text)
{
    TRow* r = RowAt(row);
    if (!r || col < 1 || col > 5) return;
    r->Cells[static_cast<std::size_t>(col - 1)] = text;
    // CellDate then gives 0 until SetCellDate stores the day again.
    if (col == ColDate) r->Date = 0; // a text alone is no date
    const QModelIndex cell = index(row - 1, col - 1);
    Q_EMIT dataChanged(cell, cell);
}

double TRdvGridModel::CellDate(int row) const
{
    const TRow* r = RowAt(row);
    // An empty date cell gives 0 even when a date value is stored.
    return r && !r->Cells[ColDate - 1].isEmpty() ? r->Date : 0;
}

void TRdvGridModel::SetCellDate(int row, double date)
{
    TRow* r = RowAt(row);
    if (!r) return;
    // Text and value are set together, so display and value agree.
    r->Cells[ColDate - 1] = DateText(date);
    r->Date = date;
    const QModelIndex cell = index(row - 1, ColDate - 1);
    Q_EMIT dataChanged(cell, cell);
}

QString TRdvGridModel::DateText(double date) const
{
    return FormatDateOf(m_settings, QStringLiteral("dd/mm/yyyy"), date);
}

const TRdvLine* TRdvGridModel::Line(int row) const
{
    const TRow* r = RowAt(row);
    // Rows filled by hand, and padding rows, have no line.
    return r && r->HasLine ? &r->Line : nullptr;
}

void TRdvGridModel::SetLineRecord(int row, const TDataRdv& rec)
{
    TRow* r = RowAt(row);
    // Only rows loaded from the file can take a record.
    if (!r || !r->HasLine) return;
    r->Line.Rec = rec;
    RowChanged(row);
}

bool TRdvGridModel::IsEmptyRow(int row) const
{
    const TRow* r = RowAt(row);
    // A row number outside the grid counts as empty.
    return !r || std::all_of(r->Cells.begin(), r->Cells.end(), [](const QString& c) { return c.isEmpty(); });
}

bool TRdvGridModel::IsHidden(int row) const
{
    const TRdvLine* line = Line(row);
    // Only loaded rows can be hidden; a new row is shown.
    return line && !line->Rec.Show;
}

TDataRdv TRdvGridModel::RowRecord(int row) const
{
    TDataRdv rec;
    const TRdvLine* line = Line(row);
    rec.DateRdv = CellDate(row);
    // Fields with no cell (anchor date, day, kept weekday, shown) come from the loaded line, or
    // are zero, false and shown for a new row.
    rec.Valide = Cell(row, ColDate).isEmpty() ? 0 : 1;
    rec.DateRef = line ? line->Rec.DateRef : 0;
    // End of month is set only by the exact text "OUI".
    rec.EndMonth = Cell(row, ColEndMonth) == QLatin1String("OUI");
    rec.Day = line ? line->Rec.Day : 0;
    rec.IsSameDay = line && line->Rec.IsSameDay;
    rec.Libelle = TrimLibelle(Cell(row, ColLibelle));
    rec.Periodicite = StrToPeriodicite(Cell(row, ColPeriode));
    rec.Delai = static_cast<quint8>(TextToInt(Cell(row, ColDelai)));
    rec.Show = !line || line->Rec.Show;
    return rec;
}

std::vector<TDataRdv> TRdvGridModel::SavedRecords() const
{
    std::vector<TDataRdv> records;
    for (const TRdvSaved& row : SavedRows())
        records.push_back(row.Rec);
    return records;
}

std::vector<TRdvSaved> TRdvGridModel::SavedRows() const
{
    std::vector<TRdvSaved> rows;
    for (int row = 1; row <= RowCount(); ++row) {
        // Rows with an empty date cell are skipped, padding rows and cleared dates alike, so they
        // are not saved.
        if (Cell(row, ColDate).isEmpty()) continue;
        TRdvSaved saved;
        saved.Rec = RowRecord(row);
        // The same clearing is done at Load for AsLoaded, so an unedited row compares equal to its
        // loaded record under SameRdv.
        if (saved.Rec.Day == 0) saved.Rec.IsSameDay = false;
        // A row without a line keeps TRdvSaved's own Index and AsLoaded.
        if (const TRow* r = RowAt(row); r->HasLine) {
            saved.Index = r->Line.Index;
            saved.AsLoaded = r->AsLoaded;
        }
        rows.push_back(saved);
    }
    return rows;
}

void TRdvGridModel::Clear()
{
    beginResetModel();
    // Back to kMinRows blank rows.
    m_rows.assign(kMinRows, TRow());
    endResetModel();
}

void TRdvGridModel::Load(const std::vector<TRdvLine>& lines)
{
    // The few texts that repeat from row to row are made once and shared.
    std::array<QString, 256> periodes;
    // One text for every byte value, so the record's byte fields index the tables directly.
    for (int code = 0; code < 256; ++code)
        periodes[static_cast<std::size_t>(code)] = PeriodiciteToStr(static_cast<quint8>(code));
    std::array<QString, 256> delais;
    for (int delai = 0; delai < 256; ++delai)
        delais[static_cast<std::size_t>(delai)] = QString::number(delai);
    const QString oui = QStringLiteral("OUI");
    const QString non = QStringLiteral("NON");

    beginResetModel();
    // One row per line, padded with blank rows up to kMinRows.
    m_rows.assign(std::max<std::size_t>(kMinRows, lines.size()), TRow());
    for (std::size_t j = 0; j < lines.size(); ++j) {
        TRow& row = m_rows[j];
        const TDataRdv& rec = lines[j].Rec;
        row.Cells = {DateText(rec.DateRdv), periodes[rec.Periodicite], delais[rec.Delai],
                     rec.EndMonth ? oui : non, rec.Libelle};
        row.Date = rec.DateRdv;
        row.HasLine = true;
        row.Line = lines[j];
    }
    // What each row gives as loaded, once every row is filled.
    for (std::size_t j = 0; j < lines.size(); ++j) {
        m_rows[j].AsLoaded = RowRecord(static_cast<int>(j) + 1);
        if (m_rows[j].AsLoaded.Day == 0) m_rows[j].AsLoaded.IsSameDay = false;
    }
    endResetModel();
}

void TRdvGridModel::DeleteRow(int row)
{
    if (!RowAt(row)) return;
    // Above kMinRows the row is removed. At kMinRows it is removed and a blank row appended, so
    // the count stays. For example, deleting row 3 shifts rows 4 onwards up, and every row from 3
    // to the end is redrawn.
    if (RowCount() > kMinRows) {
        beginRemoveRows({}, row - 1, row - 1);
        m_rows.erase(m_rows.begin() + (row - 1));
        endRemoveRows();
        return;
    }
    m_rows.erase(m_rows.begin() + (row - 1));
    m_rows.emplace_back();
    Q_EMIT dataChanged(index(row - 1, 0), index(RowCount() - 1, 4));
}

void TRdvGridModel::RowChanged(int row)
{
    if (!RowAt(row)) return;
    Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, 4));
}

int TRdvGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : RowCount();
}

int TRdvGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TRdvGridModel::data(const QModelIndex& index, int role) const
{
    // Only display text; the view's 0-based rows and columns are shifted to the 1-based numbering.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Cell(index.row() + 1, index.column() + 1);
}

QVariant TRdvGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= 5) return {};
    static const char16_t* const kHeaders[5] = {u" Date      ", u" Périodicité", u" Délai ", u" Fin mois",
                                                u" Libellé"};
    return QString::fromUtf16(kHeaders[section]);
}
