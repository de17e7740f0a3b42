/*
 * Keeps the main window's name list sorted and turns contact records into name-list items. Each
 * item's collator sort key is computed once, when the item goes in, and every later comparison
 * uses the stored keys. BuildListeNoms reads the contact file in blocks, decodes each record, and
 * hands the kept items to Assign for a single sort. The Get… helpers read fields back out of an
 * item. GetRange and TabRange turn a letter tab into a span of list indexes.
 */
#include "addressbook/ListeNoms.h"

#include "shared/FilePerso.h"
#include "shared/UtilFil4.h"

#include <algorithm>
#include <array>

namespace {

// The contact file is read in blocks of this many records.
constexpr qint64 kBlock = 1024;

// The first character, with only a..z upper-cased by subtracting 32 ('a' 97 becomes 'A' 65);
// accented letters stay as they are. An empty item gives a null QChar, which IsLetterAZ rejects.
QChar Initial(const QString& item)
{
    if (item.isEmpty()) return QChar();
    const QChar c = item.front();
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

bool IsLetterAZ(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

// These settings must be in place before any key is made: the stored keys reflect the collator as
// it was when each item was added, so changing it later would mix keys made under different rules.
TListeNoms::TListeNoms(const QLocale& locale) : m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setIgnorePunctuation(false); // blanks take part in the order
    m_collator.setNumericMode(false);
}

QStringList TListeNoms::Items() const
{
    QStringList items;
    items.reserve(Count());
    for (const TEntry& e : m_items)
        items << e.Text;
    return items;
}

int TListeNoms::Add(const QString& item)
{
    // The key is made here once, so the binary search and the later sorts compare keys without
    // calling the collator again.
    TEntry entry{item, m_collator.sortKey(item)};
    // upper_bound places the new item after any equal items, which keeps arrival order: adding "B"
    // to [A, B, B] returns index 3.
    const auto at =
        std::upper_bound(m_items.begin(), m_items.end(), entry,
                         [](const TEntry& a, const TEntry& b) { return a.Key.compare(b.Key) < 0; });
    const auto index = static_cast<int>(at - m_items.begin());
    m_items.insert(at, std::move(entry));
    return index;
}

void TListeNoms::Delete(int index)
{
    // An index outside 0..Count()-1 is ignored.
    if (index >= 0 && index < Count()) m_items.erase(m_items.begin() + index);
}

void TListeNoms::Assign(const QStringList& items)
{
    m_items.clear();
    m_items.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items)
        m_items.push_back(TEntry{item, m_collator.sortKey(item)});
    // stable_sort keeps the input order of equal keys, the same rule Add follows.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Key.compare(b.Key) < 0; });
}

bool BuildListeNoms(TFileOf<TDataPerso>& file, qint32 maxRecords, bool privateAccess, TListeNoms& list,
                    const std::function<void()>& onRecord)
{
    list.Clear();
    QStringList items;
    // The read is capped at maxRecords. With 3000 records and a cap of 2500, the blocks start at
    // 0, 1024 and 2048 and ask for 1024, 1024 and 452 records.
    const qint64 total = std::min<qint64>(file.Count(), maxRecords);
    // A closed file skips the loop, so the list ends empty and the result is false.
    bool ok = file.IsOpen();
    for (qint64 first = 0; ok && first < total; first += kBlock) {
        const qint64 wanted = std::min(kBlock, total - first);
        const QByteArray bytes = file.ReadRawRange(first, wanted);
        // Only whole records are counted, so a partial record at the end of the bytes is ignored.
        const qint64 got = bytes.size() / TDataPerso::Size;
        for (qint64 i = 0; i < got; ++i) {
            const TDataPerso rec = TDataPerso::decode(bytes.constData() + i * TDataPerso::Size);
            // Removed records (negative NumFiche) and private records without access are skipped;
            // they add no item and do not trigger onRecord.
            if (rec.NumFiche < 0 || (rec.Prive && !privateAccess)) continue;
            items << MakeNameItem(rec.Nom, rec.Prenom, rec.Tel1, rec.Mobile, rec.NumFiche);
            if (onRecord) onRecord();
        }
        // A short block stops the loop and makes the result false, but the items gathered so far
        // are still assigned.
        ok = got == wanted;
    }
    list.Assign(items);
    return ok;
}

QString GetNom(const QString& item)
{
    return ExtractField(item, 1);
}
QString GetPrenom(const QString& item)
{
    return ExtractField(item, 2);
}
QString GetTel(const QString& item)
{
    return ExtractField(item, 3);
}
QString GetMobile(const QString& item)
{
    return ExtractField(item, 4);
}

qint32 GetNumRec(const QString& item)
{
    bool ok = false;
    const qint32 n = ExtractField(item, 5).toInt(&ok);
    return ok ? n : -1;
}

// The first loop skips every item whose initial is not A..Z or sorts below First. The second loop
// ends the range just before the first letter initial past Last. Non-letter items that lie between
// those two points stay inside the range.
bool GetRange(const TListeNoms& list, QChar first, QChar last, qint32& firstIndex, qint32& lastIndex)
{
    const qint32 count = list.Count();
    firstIndex = 0;
    lastIndex = count - 1;
    qint32 i = 0;
    while (i < count && !(IsLetterAZ(Initial(list.Item(i))) && Initial(list.Item(i)) >= first))
        ++i;
    // No item qualifies, so the range is 0..0 and the result is false.
    if (i == count) {
        lastIndex = 0;
        return false;
    }
    firstIndex = i;
    for (qint32 j = firstIndex; j < count; ++j) {
        const QChar c = Initial(list.Item(j));
        if (IsLetterAZ(c) && c > last) {
            lastIndex = j - 1;
            break;
        }
    }
    // False when the first qualifying item is already past Last. For tab C..D on a list that
    // starts at "E", lastIndex becomes firstIndex - 1.
    return lastIndex >= firstIndex;
}

TTabRange TabRange(int index)
{
    static constexpr std::array<std::array<char, 2>, 12> ranges = {{{'A', 'Z'},
                                                                    {'A', 'B'},
                                                                    {'C', 'D'},
                                                                    {'E', 'F'},
                                                                    {'G', 'H'},
                                                                    {'I', 'K'},
                                                                    {'L', 'M'},
                                                                    {'N', 'O'},
                                                                    {'P', 'Q'},
                                                                    {'R', 'T'},
                                                                    {'U', 'W'},
                                                                    {'X', 'Z'}}};
    // Any index outside 1..11 falls back to tab 0 (A..Z); for example, 12 gives A..Z and 5 gives
    // I..K.
    if (index < 1 || index > 11) index = 0;
    return TTabRange{QLatin1Char(ranges[std::size_t(index)][0]), QLatin1Char(ranges[std::size_t(index)][1])};
}
