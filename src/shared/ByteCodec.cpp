#include "shared/ByteCodec.h"

#include "shared/Cp1252.h"

#include <algorithm>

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
