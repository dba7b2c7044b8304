#pragma once

#include <QVariant>
#include <cstddef>
#include <vector>

// The values of the rows a query has read, one after the other, kept in
// blocks of a fixed size. Growing never moves what was read before: a single
// vector that doubles would copy every value into new memory each time,
// which on a result of a million values costs more than reading them.
class TRowValues
{
public:
    void Append(QVariant value);
    std::size_t Size() const { return m_size; }
    const QVariant &operator[](std::size_t i) const { return m_blocks[i >> BlockBits][i & BlockMask]; }

    // Forgets the values; the first block stays for the next ones (a
    // forward-only query holds one row at a time).
    void Clear();
    // Forgets the values and gives all their memory back.
    void Release();

    std::vector<QVariant> ToVector() const;
    void Assign(const std::vector<QVariant> &values);

private:
    static constexpr std::size_t BlockBits = 11; // 2,048 values (64 KiB) a block
    static constexpr std::size_t BlockSize = std::size_t(1) << BlockBits;
    static constexpr std::size_t BlockMask = BlockSize - 1;

    std::vector<std::vector<QVariant>> m_blocks; // each reserved to BlockSize
    std::size_t m_size = 0;
};
