#include "shared/ByteCodec.h"

#include "shared/Cp1252.h"

#include <algorithm>
#include <cstring>
#include <iterator>

void TByteWriter::Text(int offset, int capacity, const QString& text)
{
    // Straight into the record image: no temporary byte array per field.
    m_out[offset] = static_cast<char>(cp1252::EncodeInto(text, m_out + offset + 1, capacity));
}

void TByteWriter::TextBytes(int offset, int capacity, const QByteArray& bytes)
{
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
    m_out[offset] = static_cast<char>(length);
    std::memcpy(m_out + offset + 1, bytes.constData(), static_cast<std::size_t>(length));
}

QString TByteReader::Text(int offset, int capacity) const
{
    const QByteArrayView bytes = TextView(offset, capacity);
    return cp1252::Decode(bytes.data(), bytes.size());
}

QByteArray TByteReader::TextBytes(int offset, int capacity) const
{
    return TextView(offset, capacity).toByteArray();
}

QString TTextPool::Text(QByteArrayView cp1252)
{
    const qsizetype n = cp1252.size();
    if (n == 0) return QString();
    // Decoded beside, then compared with the last text of its hash value.
    char16_t chars[256];
    if (n > qsizetype(std::size(chars))) return cp1252::Decode(cp1252.data(), n);
    cp1252::DecodeInto(cp1252.data(), n, chars);
    quint32 hash = 2166136261u; // FNV-1a
    for (qsizetype i = 0; i < n; ++i)
        hash = (hash ^ chars[i]) * 16777619u;
    QString& slot = m_slots[(hash ^ (hash >> 8) ^ (hash >> 16)) & 0xFF];
    if (slot.size() == n && std::memcmp(slot.constData(), chars, std::size_t(n) * sizeof(char16_t)) == 0)
        return slot;
    slot = QString(reinterpret_cast<const QChar*>(chars), n);
    return slot;
}
