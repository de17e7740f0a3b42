#include "shared/ByteCodec.h"

#include "shared/Cp1252.h"

#include <algorithm>

void TByteWriter::Text(int offset, int capacity, const QString& text)
{
    TextBytes(offset, capacity, cp1252::Encode(text.size() > capacity * 2 ? text.left(capacity * 2) : text));
}

void TByteWriter::TextBytes(int offset, int capacity, const QByteArray& bytes)
{
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
    m_out[offset] = static_cast<char>(length);
    std::memcpy(m_out + offset + 1, bytes.constData(), static_cast<std::size_t>(length));
}

QString TByteReader::Text(int offset, int capacity) const
{
    const int length = std::min<int>(UInt8(offset), capacity);
    return cp1252::Decode(m_in + offset + 1, length);
}

QByteArray TByteReader::TextBytes(int offset, int capacity) const
{
    const int length = std::min<int>(UInt8(offset), capacity);
    return QByteArray(m_in + offset + 1, length);
}
