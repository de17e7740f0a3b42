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

QByteArray TByteReader::TextBytes(int offset, int capacity) const
{
    return TextView(offset, capacity).toByteArray();
}

void TTextBlocks::NewBlock(qsizetype minChars)
{
    Release();
    const qsizetype chars = std::max(BlockChars, minChars);
    const auto [block, data] = TBlock::allocate(chars);
    Q_CHECK_PTR(block);
    // No text takes less than two characters (one and its 0): one reference
    // more than texts can fit stays ours until Release().
    m_reserved = static_cast<int>(chars / 2) + 1;
    block->ref_.storeRelaxed(m_reserved);
    m_block = block;
    m_next = data;
    m_left = chars;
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
