#pragma once

#include "shared/Collation.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The main window's list of names: one name-list item per shown contact
// (last name padded to 30, first name padded to 25, phone, mobile, record
// number, each ended by a line feed), kept in the order of collation::SortKey
// (Windows-1252 text without regard to case, accents second). Blanks count,
// so the padding orders by last name, then by first name ("LEE" before
// "LEEB"). Equal items keep the order they came in.
class TListeNoms
{
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    QString Item(int index) const { return ItemView(index).toString(); }
    // The item in place, valid until the list changes.
    QStringView ItemView(int index) const;
    QStringList Items() const;

    // Inserts at the sorted place (after the equal items); returns the index.
    int Add(const QString& item);
    void Delete(int index);
    void Clear();
    // Every item at once, sorted in one pass.
    void Assign(const QStringList& items);

private:
    // A rebuilt list of tens of thousands of items is three buffers, not a
    // string per item: the texts one after the other, their keys likewise,
    // and the items in order as places in both. A deleted item's text and key
    // stay in the buffers until the list is cleared.
    struct TEntry
    {
        quint32 Text;
        quint32 TextLength;
        collation::TKeyRef Key;
    };

public:
    // Fills the list with many items at once (it is emptied first): each is
    // written piece by piece from Windows-1252 bytes (Begin, Append and
    // AppendBlanks, End), and Finish sorts them all in one pass. The list
    // shows no item until then.
    class TBuilder
    {
    public:
        explicit TBuilder(TListeNoms& list);
        // Room for Count items of at most MaxLength characters, made at once:
        // buffers that grow as they go copy what they hold at each step and
        // touch fresh memory for it.
        void Reserve(qsizetype count, qsizetype maxLength);
        void Begin(qsizetype maxLength) { m_writer.Begin(maxLength); }
        void Append(QByteArrayView cp1252) { m_writer.Append(cp1252); }
        void AppendBlanks(qsizetype count) { m_writer.AppendBlanks(count); }
        void End();
        void Finish();

    private:
        TListeNoms& m_list;
        collation::TSortKeyWriter m_writer;
        std::vector<TEntry> m_entries;
    };

private:
    TEntry Append(QStringView text);
    void SortIn(const std::vector<TEntry>& entries);

    std::vector<TEntry> m_items;
    QString m_texts;
    QByteArray m_keys;
};

// Fills List from the contact file: the live contacts (NumFiche not negative)
// among its first MaxRecords records, without the private ones unless
// PrivateAccess. OnRecord runs after each item added (the window handles
// pending events there). False when a read failed: the items read before it
// stay in the list.
bool BuildListeNoms(TFileOf<TDataPerso>& file, qint32 maxRecords, bool privateAccess, TListeNoms& list,
                    const std::function<void()>& onRecord = {});

// Both lists that BuildListeNoms gives, with and without the private
// contacts, from one pass over the file: the address book builds them while
// its splash waits, before its password prompt decides which one is shown.
bool BuildListeNomsBoth(TFileOf<TDataPerso>& file, qint32 maxRecords, TListeNoms& withPrivate,
                        TListeNoms& withoutPrivate, const std::function<void()>& onRecord = {});

// Fields 1 to 5 of a name-list item; GetNumRec is -1 when field 5 is not a number.
QString GetNom(const QString& item);
QString GetPrenom(const QString& item);
QString GetTel(const QString& item);
QString GetMobile(const QString& item);
qint32 GetNumRec(const QString& item);

// The initial of an item as the letter tabs take it: its first character,
// upper-cased for a..z only (null for an empty item).
QChar TabInitial(QStringView item);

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
