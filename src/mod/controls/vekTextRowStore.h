#pragma once
// The rows of a virtual list: each row's texts kept back to back in large blocks, oldest
// rows dropped from the front. A log list takes a row for every line a link passes, tens of
// thousands a second; a row here costs its bytes copied once, not a heap request per text,
// and dropping thousands of rows frees a few blocks instead of every text one by one.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class vekTextRowStore
{
public:
    // Appends a row of count texts, each of its given length (the bytes are copied whole,
    // NULs included).
    void Append(const char* const* texts, const int* lengths, int count);
    // Drops the oldest rows; more than there are drops them all.
    void DropFront(int rows);
    void Clear();

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The number of texts of a row; 0 outside the rows.
    int GetColumnCount(int row) const;
    // A text of a row, NUL-terminated, and its length; null (length 0) outside the rows or
    // the row's texts.
    const char* GetText(int row, int column, int* length = nullptr) const;

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t used = 0;
        int rows = 0;   // rows stored in the block and not yet dropped
    };
    // A row's record: its text count, the texts' lengths, then the texts each with a NUL.
    std::deque<const char*> m_rows;
    std::deque<Block> m_blocks;
    // One emptied block kept for the next, so a trimmed log does not return to the system
    // and fetch again the same memory.
    Block m_spare;

    char* Reserve(size_t bytes);
};
