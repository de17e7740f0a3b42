/*
 * Builds the list of coming events from the contact file. Each live, visible contact adds one
 * entry per non-zero date, dated at its next occurrence from a single today. The entries are then
 * ordered by collation keys of their joined text. DateInSpan and EventInEvent filter the list, and
 * EventKindColor colours each row by kind.
 */
#include "addressbook/NextEvents.h"

#include "shared/Collation.h"
#include "shared/RecordScan.h"
#include "shared/UtilDate.h"

#include <algorithm>
#include <array>
#include <numeric>

TColor EventKindColor(int kind)
{
    // Any kind other than the three listed gets white.
    switch (kind) {
    case ekBirthDay:
        return 0x00D6FFD5; // pale green
    case ekSaintsDay:
        return 0x00FFD2D2; // pale blue
    case ekOther:
        return 0x00D2D7FF; // pale pink
    default:
        return 0x00FFFFFF;
    }
}

bool NoDates(const TDataPerso& rec)
{
    // A contact with every date at zero is skipped before any name is built.
    const auto dates = ContactDates(rec);
    return std::all_of(dates.begin(), dates.end(), [](const auto& date) { return date.Date == 0; });
}

bool BuildEventEntries(UDeclar& d, std::vector<TEventEntry>& entries)
{
    entries.clear();
    const TClock& clock = d.Clock;
    // The clock is asked once: every date is the next one from the same today.
    TClock today;
    today.SetNow(clock.Now());
    const bool ok = ScanRecords(d.PersoFile, 0, [&](qint64, const TDataPerso& rec) {
        // Returning true keeps the scan going past removed, dateless and private records.
        if (rec.NumFiche < 0 || NoDates(rec) || (rec.Prive && !d.PrivateAccess)) return true;
        // The event kinds in the order of the contact's dates.
        static constexpr int kinds[kContactDates] = {ekBirthDay, ekSaintsDay, ekOther};
        const auto dates = ContactDates(rec);
        QString name;
        for (int k = 0; k < kContactDates; ++k) {
            const NumDate code = dates[std::size_t(k)].Date;
            const int kind = kinds[k];
            double date = 0;
            // A date is skipped when its code is 0 or has no next occurrence.
            if (code == 0 || !NumDateToNextDate(today, code, date)) continue;
            // The name is built once per contact, and only when a date is kept. Even empty names
            // give " ", which is not null, so it is never rebuilt.
            if (name.isNull()) name = rec.Nom + QLatin1Char(' ') + rec.Prenom;
            TEventEntry entry;
            // SortKey comes first in the joined text, and its digits run from year down to day, so
            // entries order by date before name.
            entry.SortKey = FormatDateOf(d.UserFormatSettings, QStringLiteral("yyyymmdd"), date);
            entry.DateText = FormatDateOf(d.UserFormatSettings, QStringLiteral("dd/mm/yyyy"), date);
            entry.Name = name;
            entry.Label = kind == ekBirthDay    ? QStringLiteral("Anniversaire")
                          : kind == ekSaintsDay ? QStringLiteral("Fête")
                                                : rec.Description;
            entry.Date = date;
            entry.Kind = kind;
            entries.push_back(std::move(entry));
        }
        return true;
    });

    // Sorted as the texts of the entries, fields joined by line feeds,
    // without regard to case.
    QByteArray keys;
    std::vector<collation::TKeyRef> refs(entries.size());
    const QLatin1Char lf('\n');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TEventEntry& e = entries[i];
        const QString text = e.SortKey + lf + e.DateText + lf + e.Name + lf + e.Label + lf +
                             QString::number(qint64(e.Date)) + lf + QString::number(e.Kind);
        // All keys share one byte array; each reference records its entry's offset and length.
        refs[i].Offset = quint32(keys.size());
        collation::AppendSortKey(text, keys);
        refs[i].Length = quint32(keys.size()) - refs[i].Offset;
    }
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The sort orders indexes, not entries, so entries are moved only once. stable_sort keeps scan
    // order for equal keys.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return collation::CompareKeys(keys.constData() + refs[a].Offset, refs[a].Length,
                                      keys.constData() + refs[b].Offset, refs[b].Length) < 0;
    });
    std::vector<TEventEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
    // After a failed read, the entries read before the failure are still returned, sorted.
    return ok;
}

bool DateInSpan(const TClock& clock, int span, double date)
{
    static constexpr int limits[] = {7, 31, 92, 183};
    // Spans 0 to 3 allow 7, 31, 92 and 183 days from today: with span 1, an event 40 days away is
    // excluded.
    if (span < 0 || span >= int(std::size(limits))) return true; // one year: every next date
    return GetDaysBetween(TodayDate(clock), date) <= limits[span];
}

bool EventInEvent(int event, int kind)
{
    // Event 0 selects kind 1, event 1 kind 2 and event 2 kind 3; any other event value accepts
    // every kind.
    return event < 0 || event > 2 || kind == event + 1;
}
