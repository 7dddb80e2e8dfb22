#include "vekTextRowStore.h"

#include <algorithm>
#include <cstring>

namespace {

// Room of an ordinary block: about two hundred log rows.
constexpr size_t kBlockBytes = 64 * 1024;

// A record's head: the text count, then each text's length.
struct RecordHead
{
    uint32_t count;
};

size_t HeadBytes(int count)
{
    return sizeof(RecordHead) + static_cast<size_t>(count) * sizeof(uint32_t);
}

uint32_t LengthOf(const char* record, int column)
{
    uint32_t length = 0;
    std::memcpy(&length, record + sizeof(RecordHead) + static_cast<size_t>(column) * sizeof(uint32_t), sizeof length);
    return length;
}

// Records start on a 4-byte boundary, as their lengths need.
size_t Aligned(size_t bytes)
{
    return (bytes + 3) & ~static_cast<size_t>(3);
}

} // namespace

char* vekTextRowStore::Reserve(size_t bytes)
{
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < bytes) {
        Block block;
        if (m_spare.bytes && m_spare.size >= bytes) {
            block = std::move(m_spare);
            m_spare = Block();
        } else {
            block.size = std::max(kBlockBytes, bytes);
            // Every byte of a record is written before it is read: the block is not cleared first.
            block.bytes = std::make_unique_for_overwrite<char[]>(block.size);
        }
        block.used = 0;
        block.rows = 0;
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    char* at = block.bytes.get() + block.used;
    block.used += Aligned(bytes);
    block.used = std::min(block.used, block.size);
    ++block.rows;
    return at;
}

void vekTextRowStore::Append(const char* const* texts, const int* lengths, int count)
{
    count = std::max(0, count);
    size_t bytes = HeadBytes(count);
    for (int i = 0; i < count; ++i)
        bytes += static_cast<size_t>(std::max(0, lengths[i])) + 1;
    char* record = Reserve(bytes);
    RecordHead head{static_cast<uint32_t>(count)};
    std::memcpy(record, &head, sizeof head);
    char* text = record + HeadBytes(count);
    for (int i = 0; i < count; ++i) {
        const uint32_t length = static_cast<uint32_t>(std::max(0, lengths[i]));
        std::memcpy(record + sizeof(RecordHead) + static_cast<size_t>(i) * sizeof(uint32_t), &length, sizeof length);
        if (length > 0)
            std::memcpy(text, texts[i], length);
        text[length] = '\0';
        text += length + 1;
    }
    m_rows.push_back(record);
}

void vekTextRowStore::DropFront(int rows)
{
    rows = std::min(std::max(0, rows), GetCount());
    m_rows.erase(m_rows.begin(), m_rows.begin() + rows);
    // Rows sit in their blocks in order: the oldest blocks give up theirs first.
    while (rows > 0 && !m_blocks.empty()) {
        Block& front = m_blocks.front();
        const int taken = std::min(rows, front.rows);
        front.rows -= taken;
        rows -= taken;
        if (front.rows > 0)
            break;
        if (m_blocks.size() == 1) {
            // The newest block, emptied: it is filled again from its start.
            front.used = 0;
            break;
        }
        if (!m_spare.bytes || front.size == kBlockBytes)
            m_spare = std::move(front);
        m_blocks.pop_front();
    }
}

void vekTextRowStore::Clear()
{
    m_rows.clear();
    m_blocks.clear();
    m_spare = Block();
}

int vekTextRowStore::GetColumnCount(int row) const
{
    if (row < 0 || row >= GetCount())
        return 0;
    RecordHead head{};
    std::memcpy(&head, m_rows[static_cast<size_t>(row)], sizeof head);
    return static_cast<int>(head.count);
}

const char* vekTextRowStore::GetText(int row, int column, int* length) const
{
    if (length != nullptr)
        *length = 0;
    const int count = GetColumnCount(row);
    if (column < 0 || column >= count)
        return nullptr;
    const char* record = m_rows[static_cast<size_t>(row)];
    const char* text = record + HeadBytes(count);
    for (int i = 0; i < column; ++i)
        text += LengthOf(record, i) + 1;
    if (length != nullptr)
        *length = static_cast<int>(LengthOf(record, column));
    return text;
}
