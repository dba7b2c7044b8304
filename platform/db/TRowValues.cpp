/*
 * Stores values in blocks of BlockSize, each reserved once. Appending fills the last block and
 * starts a new one only when the count reaches a block boundary.
 */
#include "platform/db/TRowValues.h"

#include <utility>

void TRowValues::Append(QVariant value)
{
    // The count shifted by BlockBits picks the block: value number 2048 starts block 1.
    const std::size_t block = m_size >> BlockBits;
    if (block == m_blocks.size()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(BlockSize);
    }
    m_blocks[block].push_back(std::move(value));
    ++m_size;
}

void TRowValues::Clear()
{
    // Keeping the first block keeps its reserved capacity for the next values.
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    if (!m_blocks.empty())
        m_blocks.front().clear();
    m_size = 0;
}

void TRowValues::Release()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_size = 0;
}

std::vector<QVariant> TRowValues::ToVector() const
{
    std::vector<QVariant> values;
    values.reserve(m_size);
    for (const auto &block : m_blocks)
        values.insert(values.end(), block.begin(), block.end());
    return values;
}

void TRowValues::Assign(const std::vector<QVariant> &values)
{
    Release();
    for (const QVariant &v : values)
        Append(v);
}
