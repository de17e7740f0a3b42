#pragma once

#include "shared/Cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

// Field-by-field access to a record's byte image: little-endian integers,
// one-byte Booleans, 8-byte IEEE date-times and length-prefixed Windows-1252
// texts of fixed capacity (one length byte, then Capacity character bytes).
// Offsets are those of the record tables; callers never cast a struct.

// One field of a record layout: where it lies and what it holds, so that
// every reader and writer of the record takes the field by its name.
template <class V> struct TField
{
    int Offset;
    constexpr int End() const { return Offset + int(sizeof(V)); }
};
// A text field: its length byte at Offset, then Capacity character bytes.
struct TTextField
{
    int Offset;
    int Capacity;
    constexpr int End() const { return Offset + 1 + Capacity; }
};

class TByteWriter
{
public:
    // Out must hold the whole record; every byte not written stays zero, which
    // is what pads and the unused tail of a text field must hold.
    explicit TByteWriter(char* out) : m_out(out) {}

    void Int32(int offset, qint32 value) { qToLittleEndian(value, m_out + offset); }
    void UInt16(int offset, quint16 value) { qToLittleEndian(value, m_out + offset); }
    void UInt8(int offset, quint8 value) { m_out[offset] = static_cast<char>(value); }
    void Bool(int offset, bool value) { m_out[offset] = value ? 1 : 0; }
    void Double(int offset, double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, m_out + offset);
    }
    // Text cut to its first Capacity characters.
    void Text(int offset, int capacity, const QString& text);
    // Raw text bytes (already Windows-1252), cut to Capacity.
    void TextBytes(int offset, int capacity, const QByteArray& bytes);

    template <class V> void Write(TField<V> field, std::type_identity_t<V> value)
    {
        if constexpr (std::is_same_v<V, bool>)
            Bool(field.Offset, value);
        else if constexpr (std::is_same_v<V, double>)
            Double(field.Offset, value);
        else if constexpr (sizeof(V) == 1)
            UInt8(field.Offset, static_cast<quint8>(value));
        else
            qToLittleEndian(value, m_out + field.Offset);
    }
    void Write(TTextField field, const QString& text) { Text(field.Offset, field.Capacity, text); }
    void WriteBytes(TTextField field, const QByteArray& bytes)
    {
        TextBytes(field.Offset, field.Capacity, bytes);
    }

private:
    char* m_out;
};

// The texts of many records decoded one after the other into shared blocks:
// each text is a QString that points into a block it shares with the texts
// decoded beside it, so that reading a whole file makes one allocation per
// few thousand texts instead of one per text. The strings behave as any
// other: a block lives as long as one of its texts, and a text that is
// changed first gets a block of its own (Qt's implicit sharing).
class TTextBlocks
{
public:
    TTextBlocks() = default;
    ~TTextBlocks() { Release(); }
    TTextBlocks(const TTextBlocks&) = delete;
    TTextBlocks& operator=(const TTextBlocks&) = delete;

    // The Windows-1252 bytes as a text; no bytes give the null string.
    QString Text(QByteArrayView cp1252) { return Field(cp1252.data(), cp1252.size(), cp1252.size()); }
    // The same for the Length bytes at the start of a field of Room bytes.
    QString Field(const char* bytes, qsizetype length, qsizetype room)
    {
        if (length == 0) return QString();
        if (m_left <= room) NewBlock(room + 1);
        cp1252::DecodeField(bytes, length, room, m_next);
        return Take(length);
    }

    // A copy of Length characters; none give the null string.
    QString Copy(const QChar* chars, qsizetype length)
    {
        if (length == 0) return QString();
        if (m_left <= length) NewBlock(length + 1);
        std::memcpy(m_next, chars, static_cast<std::size_t>(length) * sizeof(char16_t));
        return Take(length);
    }

private:
    // The Length characters just written at the block's next place, as a
    // text. Each text is followed by a 0, as QString::utf16() expects of its
    // block.
    QString Take(qsizetype length)
    {
        char16_t* text = m_next;
        text[length] = u'\0';
        m_next += length + 1;
        m_left -= length + 1;
        --m_reserved;
        return QString(QString::DataPointer(m_block, text, length));
    }

    using TBlock = QTypedArrayData<char16_t>;
    static constexpr qsizetype BlockChars = 16384;

    // Releases the block being filled and starts one of at least MinChars.
    void NewBlock(qsizetype minChars);
    void Release();

    TBlock* m_block = nullptr;
    char16_t* m_next = nullptr;
    qsizetype m_left = 0;
    // References to the block counted in advance for the texts not made yet,
    // so that making a text costs no atomic operation.
    int m_reserved = 0;
};

class TByteReader
{
public:
    // With Texts, the texts read are placed in its blocks.
    explicit TByteReader(const char* in, TTextBlocks* texts = nullptr) : m_in(in), m_texts(texts) {}

    qint32 Int32(int offset) const { return qFromLittleEndian<qint32>(m_in + offset); }
    quint16 UInt16(int offset) const { return qFromLittleEndian<quint16>(m_in + offset); }
    quint8 UInt8(int offset) const { return static_cast<quint8>(m_in[offset]); }
    // Any non-zero byte reads as true.
    bool Bool(int offset) const { return m_in[offset] != 0; }
    double Double(int offset) const
    {
        const quint64 bits = qFromLittleEndian<quint64>(m_in + offset);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A length byte above the capacity reads as the capacity: never beyond the field.
    QString Text(int offset, int capacity) const
    {
        const QByteArrayView bytes = TextView(offset, capacity);
        if (m_texts) return m_texts->Field(bytes.data(), bytes.size(), capacity);
        return cp1252::Decode(bytes.data(), bytes.size());
    }
    QByteArray TextBytes(int offset, int capacity) const;
    // The text's bytes in place, without a copy.
    QByteArrayView TextView(int offset, int capacity) const
    {
        return QByteArrayView(m_in + offset + 1, std::min<int>(UInt8(offset), capacity));
    }

    template <class V> V Read(TField<V> field) const
    {
        if constexpr (std::is_same_v<V, bool>)
            return Bool(field.Offset);
        else if constexpr (std::is_same_v<V, double>)
            return Double(field.Offset);
        else if constexpr (sizeof(V) == 1)
            return static_cast<V>(UInt8(field.Offset));
        else
            return qFromLittleEndian<V>(m_in + field.Offset);
    }
    QString Read(TTextField field) const { return Text(field.Offset, field.Capacity); }
    QByteArray ReadBytes(TTextField field) const { return TextBytes(field.Offset, field.Capacity); }
    QByteArrayView View(TTextField field) const { return TextView(field.Offset, field.Capacity); }

private:
    const char* m_in;
    TTextBlocks* m_texts;
};
