/*
 * Keeps name-list items sorted by collation key in three shared buffers and builds the lists from
 * the contact file. A single item goes through Append, which adds its text and key to the buffers,
 * and then Add places it by binary search on the keys. Bulk loads through Assign or TBuilder
 * collect entries first, and SortIn appends them in the order collation::SortedOrder gives.
 * BuildInto reads the file block by block and feeds one builder per target list, so both lists of
 * BuildListeNomsBoth come from one pass. The free functions pull fields out of an item and find
 * the index range of a letter tab.
 */
#include "shared/ListeNoms.h"

#include "shared/FilePerso.h"
#include "shared/UtilFil4.h"

#include <algorithm>
#include <array>

namespace {

// Only ASCII capitals pass, so a lower-case initial must go through TabInitial first, and an
// accented one never counts as a tab letter.
bool IsLetterAZ(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

QChar TabInitial(QStringView item)
{
    // The null QChar fails IsLetterAZ, so an empty item never starts or ends a range.
    if (item.isEmpty()) return QChar();
    const QChar c = item.front();
    // Subtracting 32 maps ASCII a..z onto A..Z. Any other character, such as 'é', is returned
    // unchanged.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

QStringView TListeNoms::ItemView(int index) const
{
    // The index is not checked, so callers must pass a value in 0..Count()-1.
    const TEntry& e = m_items[static_cast<std::size_t>(index)];
    // Text and TextLength count QChar units within m_texts.
    return QStringView(m_texts).sliced(e.Text, e.TextLength);
}

TListeNoms::TEntry TListeNoms::Append(QStringView text)
{
    // Key.Offset is the key buffer's size before the new key is added. Its length is known only
    // after AppendSortKey runs.
    TEntry e{static_cast<quint32>(m_texts.size()),
             static_cast<quint32>(text.size()),
             {static_cast<quint32>(m_keys.size()), 0}};
    m_texts.append(text);
    collation::AppendSortKey(text, m_keys);
    // For example, if the buffer held 100 bytes and the key added 40, the result is Offset 100 and
    // Length 40.
    e.Key.Length = static_cast<quint32>(m_keys.size() - e.Key.Offset);
    return e;
}

QStringList TListeNoms::Items() const
{
    QStringList items;
    items.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        items << Item(i);
    return items;
}

int TListeNoms::Add(const QString& item)
{
    const TEntry entry = Append(item);
    // The pointer is taken after Append, because Append may reallocate m_keys and an earlier
    // pointer would be left dangling.
    const char* keys = m_keys.data();
    // upper_bound rather than lower_bound places the new item after every equal key, so equal
    // items keep the order they were added in.
    const auto at =
        std::upper_bound(m_items.begin(), m_items.end(), entry, [keys](const TEntry& a, const TEntry& b) {
            return collation::CompareKeys(keys + a.Key.Offset, a.Key.Length, keys + b.Key.Offset,
                                          b.Key.Length) < 0;
        });
    // The index is computed before the insert, because the insert invalidates the iterator.
    const auto index = static_cast<int>(at - m_items.begin());
    m_items.insert(at, entry);
    return index;
}

void TListeNoms::Delete(int index)
{
    // An out-of-range index is ignored.
    if (index >= 0 && index < Count()) m_items.erase(m_items.begin() + index);
}

void TListeNoms::Clear()
{
    // The buffers keep their room for the next build.
    m_items.clear();
    m_texts.resize(0);
    m_keys.resize(0);
}

void TListeNoms::Assign(const QStringList& items)
{
    // Clearing first means SortIn fills an empty m_items, so the result is exactly the given
    // items.
    Clear();
    std::vector<TEntry> entries;
    entries.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items)
        entries.push_back(Append(item));
    SortIn(entries);
}

// Each builder empties its list, so items from an earlier build never mix with the new ones.
TListeNoms::TBuilder::TBuilder(TListeNoms& list) : m_list(list), m_writer(list.m_keys, list.m_texts)
{
    m_list.Clear();
}

void TListeNoms::TBuilder::Reserve(qsizetype count, qsizetype maxLength)
{
    // The most that Begin asks for each item: the room an item's key and
    // text take while it is written. What stays unused is never touched, and
    // Finish gives it back.
    m_entries.reserve(static_cast<std::size_t>(count));
    // For example, Reserve(1000, 100) adds room for 1000 × 1108 = 1,108,000 key bytes and 1000 ×
    // 103 = 103,000 text characters.
    m_list.m_keys.reserve(m_list.m_keys.size() + count * (11 * maxLength + 8));
    m_list.m_texts.reserve(m_list.m_texts.size() + count * (maxLength + 3));
}

void TListeNoms::TBuilder::End()
{
    TEntry e{};
    // The writer reports where the text landed through e.Text and e.TextLength, and returns the
    // key's place.
    e.Key = m_writer.End(e.Text, e.TextLength);
    m_entries.push_back(e);
}

void TListeNoms::TBuilder::Finish()
{
    // Items become visible only here. The squeezes then give back whatever part of Reserve's room
    // went unused.
    m_list.SortIn(m_entries);
    m_entries.clear();
    m_list.m_keys.squeeze();
    m_list.m_texts.squeeze();
}

// Entries are appended after any items already present, with no merge. Both callers shown here
// start from an emptied list.
void TListeNoms::SortIn(const std::vector<TEntry>& entries)
{
    std::vector<collation::TKeyRef> keys;
    keys.reserve(entries.size());
    for (const TEntry& e : entries)
        keys.push_back(e.Key);
    m_items.reserve(m_items.size() + entries.size());
    // Each returned index is a position in keys, and keys lines up one to one with entries.
    for (const quint32 i : collation::SortedOrder(m_keys, keys))
        m_items.push_back(entries[i]);
}

namespace {

// One pass over the live contacts of the file into the lists asked for.
struct TListTarget
{
    // The list that receives the items.
    TListeNoms* List;
    // Whether private contacts go into this list.
    bool PrivateAccess;
};

bool BuildInto(TFileOf<TDataPerso>& file, qint32 maxRecords, std::initializer_list<TListTarget> targets,
               const std::function<void()>& onRecord)
{
    // For example, a file of 5000 records with maxRecords set to 3000 reads only the first 3000.
    const qint64 total = std::min<qint64>(file.Count(), maxRecords);
    std::vector<TListeNoms::TBuilder> builders;
    // Reserving first means the vector never relocates builders while they are being created.
    builders.reserve(targets.size());
    for (const TListTarget& t : targets) {
        builders.emplace_back(*t.List);
        // Every builder reserves room for all records, even if private ones are later skipped;
        // Finish returns what goes unused.
        builders.back().Reserve(total, MaxNameItemLength);
    }
    // Block by block into one buffer, each block used while in the cache.
    TBlockReader blocks(file, 0, total);
    while (blocks.Next()) {
        for (qint64 i = 0; i < blocks.Count(); ++i) {
            // Only the fields the item shows are read from the record.
            const TPersoNames rec = TPersoNames::decode(blocks.Record(i));
            // A record with a negative NumFiche is skipped for every list.
            if (rec.NumFiche < 0) continue;
            // builders was filled from targets in the same order, so the two sequences advance in
            // step.
            auto builder = builders.begin();
            bool added = false;
            for (const TListTarget& t : targets) {
                // A contact that is not private goes into every list; a private one goes only into
                // lists with PrivateAccess.
                if (!rec.Prive || t.PrivateAccess) {
                    builder->Begin(MaxNameItemLength);
                    WriteNameItem(rec, *builder);
                    builder->End();
                    added = true;
                }
                ++builder;
            }
            // onRecord runs once per record, even when the record went into two lists, and not at
            // all for a record that went into none.
            if (added && onRecord) onRecord();
        }
    }
    // Finish runs even after a failed read, so the items read so far end up sorted in their lists.
    for (TListeNoms::TBuilder& builder : builders)
        builder.Finish();
    return file.IsOpen() && !blocks.Failed();
}

} // namespace

bool BuildListeNoms(TFileOf<TDataPerso>& file, qint32 maxRecords, bool privateAccess, TListeNoms& list,
                    const std::function<void()>& onRecord)
{
    return BuildInto(file, maxRecords, {{&list, privateAccess}}, onRecord);
}

bool BuildListeNomsBoth(TFileOf<TDataPerso>& file, qint32 maxRecords, TListeNoms& withPrivate,
                        TListeNoms& withoutPrivate, const std::function<void()>& onRecord)
{
    return BuildInto(file, maxRecords, {{&withPrivate, true}, {&withoutPrivate, false}}, onRecord);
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
    // An empty or non-numeric field 5 yields -1.
    return ok ? n : -1;
}

bool GetRange(const TListeNoms& list, QChar first, QChar last, qint32& firstIndex, qint32& lastIndex)
{
    const qint32 count = list.Count();
    // These values are set up front so the outputs are defined on every return path.
    firstIndex = 0;
    lastIndex = count - 1;
    qint32 i = 0;
    // Items before the first letter initial at or past First are skipped. For example, with items
    // "1abc", "Bob", "Carl" and First 'B', i stops at 1.
    while (i < count && !(IsLetterAZ(TabInitial(list.ItemView(i))) && TabInitial(list.ItemView(i)) >= first))
        ++i;
    // If no item qualifies, both indexes are left at 0.
    if (i == count) {
        lastIndex = 0;
        return false;
    }
    firstIndex = i;
    // Non-letter initials met after firstIndex stay inside the range; only a letter past Last ends
    // it.
    for (qint32 j = firstIndex; j < count; ++j) {
        const QChar c = TabInitial(list.ItemView(j));
        if (IsLetterAZ(c) && c > last) {
            lastIndex = j - 1;
            break;
        }
    }
    // For example, with First 'B', Last 'C' and items "Dan", "Eve", i stops at 0, then j = 0 has
    // 'D' > 'C', so lastIndex is -1 and the result is false.
    return lastIndex >= firstIndex;
}

TTabRange TabRange(int index)
{
    // Row 0 covers the whole alphabet; rows 1..11 are the letter tabs.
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
    // For example, TabRange(5) gives I..K, while TabRange(12) or TabRange(-1) gives A..Z.
    if (index < 1 || index > 11) index = 0;
    return TTabRange{QLatin1Char(ranges[std::size_t(index)][0]), QLatin1Char(ranges[std::size_t(index)][1])};
}
