/*
 * Keeps error table rows by value, adding room for 300 more when Add finds the storage full.
 * Removals pack the remaining rows to the front and leave Shrink to cut the tail, so the rows stay
 * without gaps. An index answered by Add therefore holds only until a removal or Sort moves rows.
 * Save writes them in their current order.
 */
#include "vekErrorEntryCO.h"

#include "vekDataSaver.h"
#include "vekErrorEntry.h"
#include "vekStorageUtils.h"

#include <algorithm>

static constexpr int ERROR_ENTRY_CO_GROWTH = 300;

vekErrorEntryCO::vekErrorEntryCO() = default;

vekErrorEntryCO::~vekErrorEntryCO()
{
    delete[] m_items;
}

void vekErrorEntryCO::Expand()
{
    const int newSize = m_capacity + ERROR_ENTRY_CO_GROWTH;
    MoveToNewStorage(m_items, std::min(m_count, m_capacity), newSize);
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorEntryCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_capacity, n);
}

int vekErrorEntryCO::Add(const vekErrorEntry& entry)
{
    StoreCopyAt(m_items, m_count, m_capacity, entry, [this] { Expand(); });
    return m_count++;
}

void vekErrorEntryCO::RemoveAt(int index)
{
    if (!IsSet(index))
        return;
    // Removing row 1 of 4 moves rows 2 and 3 down to 1 and 2, then Shrink(3) drops the last slot.
    // For the last row the range is empty.
    std::move(m_items + index + 1, m_items + m_count, m_items + index);
    Shrink(m_count - 1);
}

int vekErrorEntryCO::RemoveText(const char* text)
{
    const vekString wanted(text);
    vekErrorEntry* end = std::remove_if(m_items, m_items + m_count,
                                        [&wanted](const vekErrorEntry& entry) { return entry.GetText() == wanted; });
    // remove_if keeps the order of the other rows: with 2 matches among 5, end is at index 3,
    // removed is 2 and Shrink(3) follows.
    const int removed = static_cast<int>(m_items + m_count - end);
    Shrink(m_count - removed);
    return removed;
}

void vekErrorEntryCO::Sort()
{
    // Stable, so rows sharing an id keep their order.
    std::stable_sort(m_items, m_items + m_count,
                     [](const vekErrorEntry& a, const vekErrorEntry& b) { return a.GetErrorId() < b.GetErrorId(); });
}

void vekErrorEntryCO::CopyFrom(const vekErrorEntryCO& other)
{
    // Without this test FreeStorage would destroy the very rows to be copied.
    if (&other == this)
        return;
    FreeStorage();
    for (int i = 0; i < other.m_count; ++i)
        Add(other.m_items[i]);
}

void vekErrorEntryCO::Save(vekDataSaver& saver, const char* rootName) const
{
    // An empty table still writes its root section.
    saver.BeginSection(rootName);
    for (int i = 0; i < m_count; ++i)
    {
        const vekErrorEntry& entry = m_items[i];
        saver.BeginSection("ErrorEntry");
        saver.WriteInt("ErrorId", entry.GetErrorId());
        saver.WriteInt("ErrorSeverity", entry.GetSeverity());
        saver.WriteString("ErrorString", entry.GetText());
        saver.EndSection();
    }
    saver.EndSection();
}

vekErrorEntry& vekErrorEntryCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorEntry>();
}

const vekErrorEntry& vekErrorEntryCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorEntry>();
}

void vekErrorEntryCO::FreeStorage()
{
    delete[] m_items;
    m_items = nullptr;
    // Both sizes return to 0 with the storage, so the next Add makes room again.
    m_capacity = 0;
    m_maxSize = 0;
    m_count = 0;
}
