#pragma once

#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <functional>
#include <vector>

// The main window's list of names: one name-list item per shown contact
// (last name padded to 30, first name padded to 25, phone, mobile, record
// number, each ended by a line feed), kept in the user's locale order without
// regard to case. Blanks count, so the padding orders by last name, then by
// first name ("LEE" before "LEEB"). Equal items keep the order they came in.
class TListeNoms
{
public:
    explicit TListeNoms(const QLocale& locale = QLocale());

    int Count() const { return static_cast<int>(m_items.size()); }
    const QString& Item(int index) const { return m_items[static_cast<std::size_t>(index)].Text; }
    QStringList Items() const;

    // Inserts at the sorted place (after the equal items); returns the index.
    int Add(const QString& item);
    void Delete(int index);
    void Clear() { m_items.clear(); }
    // Every item at once, sorted in one pass.
    void Assign(const QStringList& items);

    // <0, 0, >0 as A sorts before, with or after B.
    int Compare(const QString& a, const QString& b) const { return m_collator.compare(a, b); }

private:
    struct TEntry
    {
        QString Text;
        QCollatorSortKey Key;
    };

    QCollator m_collator;
    std::vector<TEntry> m_items;
};

// Fills List from the contact file: the live contacts (NumFiche not negative)
// among its first MaxRecords records, without the private ones unless
// PrivateAccess. OnRecord runs after each item added (the window handles
// pending events there). False when a read failed: the items read before it
// stay in the list.
bool BuildListeNoms(TFileOf<TDataPerso>& file, qint32 maxRecords, bool privateAccess, TListeNoms& list,
                    const std::function<void()>& onRecord = {});

// Fields 1 to 5 of a name-list item; GetNumRec is -1 when field 5 is not a number.
QString GetNom(const QString& item);
QString GetPrenom(const QString& item);
QString GetTel(const QString& item);
QString GetMobile(const QString& item);
qint32 GetNumRec(const QString& item);

// The indexes of the items from letter First to letter Last. The initial of
// an item is its first character, upper-cased for a..z only; items whose
// initial is no letter A..Z never start or end a range. False when the range
// holds no item.
bool GetRange(const TListeNoms& list, QChar first, QChar last, qint32& firstIndex, qint32& lastIndex);

// The letters of letter tab Index (0 "A..Z" .. 11 "XYZ"); any other index is tab 0.
struct TTabRange
{
    QChar First;
    QChar Last;
};
TTabRange TabRange(int index);
