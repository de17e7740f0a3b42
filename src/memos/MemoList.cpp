#include "memos/MemoList.h"

#include "memos/MemoRules.h"
#include "shared/Collation.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <algorithm>

namespace {

// The memo-list line after its three date fields, as the list's tie-break.
QString LineTail(const TRdvLine& line)
{
    const TDataRdv& r = line.Rec;
    QString tail;
    for (const QString& field :
         {PeriodiciteToStr(r.Periodicite), QString::number(r.Delai),
          r.EndMonth ? QStringLiteral("OUI") : QStringLiteral("NON"), QString::number(r.Day),
          r.IsSameDay ? QStringLiteral("1") : QStringLiteral("0"), r.Libelle, QString::number(line.Index),
          r.Show ? QStringLiteral("0") : QStringLiteral("1")})
        tail += field + QLatin1Char('\n');
    return tail;
}

} // namespace

std::vector<TRdvLine> LoadRdvLines(UDeclar& d)
{
    const TRdvFileRoll roll = RollRdvFileForward(d);
    const std::size_t count = std::min(roll.Records.size(), static_cast<std::size_t>(UDeclar::MaxRecords));
    std::vector<TRdvLine> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (roll.Results[i] == TRollForward::Expired) continue;
        lines.push_back({roll.Records[i], static_cast<qint32>(i)});
    }

    const auto dayKey = [](const TRdvLine& line) {
        return std::pair(DayNumberOf(line.Rec.DateRdv), DayNumberOf(line.Rec.DateRef));
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const TRdvLine& a, const TRdvLine& b) { return dayKey(a) < dayKey(b); });
    // Memos of the same alarm and anchor days: by the rest of their lines,
    // whose texts are made only for them.
    for (auto first = lines.begin(); first != lines.end();) {
        const auto last = std::find_if(first, lines.end(),
                                       [&](const TRdvLine& line) { return dayKey(line) != dayKey(*first); });
        if (last - first > 1) {
            std::vector<std::pair<QString, TRdvLine>> run;
            run.reserve(static_cast<std::size_t>(last - first));
            for (auto it = first; it != last; ++it)
                run.emplace_back(LineTail(*it), *it);
            std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) {
                return collation::Compare(a.first, b.first) < 0;
            });
            for (auto& [tail, line] : run)
                *first++ = std::move(line);
        }
        first = last;
    }
    return lines;
}

// ---- The grid's rows --------------------------------------------------------------

TRdvGridModel::TRdvGridModel(const TFormatSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(settings), m_rows(kMinRows)
{
}

TRdvGridModel::TRow* TRdvGridModel::RowAt(int row)
{
    return row >= 1 && row <= RowCount() ? &m_rows[static_cast<std::size_t>(row - 1)] : nullptr;
}

const TRdvGridModel::TRow* TRdvGridModel::RowAt(int row) const
{
    return row >= 1 && row <= RowCount() ? &m_rows[static_cast<std::size_t>(row - 1)] : nullptr;
}

QString TRdvGridModel::Cell(int row, int col) const
{
    const TRow* r = RowAt(row);
    return r && col >= 1 && col <= 5 ? r->Cells[static_cast<std::size_t>(col - 1)] : QString();
}

void TRdvGridModel::SetCell(int row, int col, const QString& text)
{
    TRow* r = RowAt(row);
    if (!r || col < 1 || col > 5) return;
    r->Cells[static_cast<std::size_t>(col - 1)] = text;
    if (col == ColDate) r->Date = 0; // a text alone is no date
    const QModelIndex cell = index(row - 1, col - 1);
    Q_EMIT dataChanged(cell, cell);
}

double TRdvGridModel::CellDate(int row) const
{
    const TRow* r = RowAt(row);
    return r && !r->Cells[ColDate - 1].isEmpty() ? r->Date : 0;
}

void TRdvGridModel::SetCellDate(int row, double date)
{
    TRow* r = RowAt(row);
    if (!r) return;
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
    return r && r->HasLine ? &r->Line : nullptr;
}

void TRdvGridModel::SetLineRecord(int row, const TDataRdv& rec)
{
    TRow* r = RowAt(row);
    if (!r || !r->HasLine) return;
    r->Line.Rec = rec;
    RowChanged(row);
}

bool TRdvGridModel::IsEmptyRow(int row) const
{
    const TRow* r = RowAt(row);
    return !r || std::all_of(r->Cells.begin(), r->Cells.end(), [](const QString& c) { return c.isEmpty(); });
}

bool TRdvGridModel::IsHidden(int row) const
{
    const TRdvLine* line = Line(row);
    return line && !line->Rec.Show;
}

TDataRdv TRdvGridModel::RowRecord(int row) const
{
    TDataRdv rec;
    const TRdvLine* line = Line(row);
    rec.DateRdv = CellDate(row);
    rec.Valide = Cell(row, ColDate).isEmpty() ? 0 : 1;
    rec.DateRef = line ? line->Rec.DateRef : 0;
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
    for (int row = 1; row <= RowCount(); ++row) {
        if (Cell(row, ColDate).isEmpty()) continue;
        TDataRdv rec = RowRecord(row);
        if (rec.Day == 0) rec.IsSameDay = false;
        records.push_back(rec);
    }
    return records;
}

void TRdvGridModel::Clear()
{
    beginResetModel();
    m_rows.assign(kMinRows, TRow());
    endResetModel();
}

void TRdvGridModel::Load(const std::vector<TRdvLine>& lines)
{
    beginResetModel();
    m_rows.assign(std::max<std::size_t>(kMinRows, lines.size()), TRow());
    for (std::size_t j = 0; j < lines.size(); ++j) {
        TRow& row = m_rows[j];
        const TDataRdv& rec = lines[j].Rec;
        row.Cells = {DateText(rec.DateRdv), PeriodiciteToStr(rec.Periodicite), QString::number(rec.Delai),
                     rec.EndMonth ? QStringLiteral("OUI") : QStringLiteral("NON"), rec.Libelle};
        row.Date = rec.DateRdv;
        row.HasLine = true;
        row.Line = lines[j];
    }
    endResetModel();
}

void TRdvGridModel::DeleteRow(int row)
{
    if (!RowAt(row)) return;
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
    return parent.isValid() ? 0 : RowCount();
}

int TRdvGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TRdvGridModel::data(const QModelIndex& index, int role) const
{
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
