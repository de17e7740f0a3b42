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
    if (m_texts) return m_texts->Text(bytes);
    return cp1252::Decode(bytes.data(), bytes.size());
}

QByteArray TByteReader::TextBytes(int offset, int capacity) const
{
    return TextView(offset, capacity).toByteArray();
}

QString TTextBlocks::Text(QByteArrayView cp1252)
{
    const qsizetype n = cp1252.size();
    if (n == 0) return QString();
    // Each text is followed by a 0, as QString::utf16() expects of its block.
    if (m_left < n + 1) {
        Release();
        const qsizetype chars = std::max(BlockChars, n + 1);
        const auto [block, data] = TBlock::allocate(chars);
        Q_CHECK_PTR(block);
        // No text takes less than two characters (one and its 0): one
        // reference more than texts can fit stays ours until Release().
        m_reserved = static_cast<int>(chars / 2) + 1;
        block->ref_.storeRelaxed(m_reserved);
        m_block = block;
        m_next = data;
        m_left = chars;
    }
    char16_t* text = m_next;
    *cp1252::DecodeInto(cp1252.data(), n, text) = u'\0';
    m_next += n + 1;
    m_left -= n + 1;
    --m_reserved;
    return QString(QString::DataPointer(m_block, text, n));
}

void TTextBlocks::Release()
{
    // Gives back the references counted for texts that were not made; the
    // block goes now when none of its texts is left.
    if (m_block && m_block->ref_.fetchAndSubOrdered(m_reserved) == m_reserved) TBlock::deallocate(m_block);
    m_block = nullptr;
    m_next = nullptr;
    m_left = 0;
    m_reserved = 0;
}
