#pragma once
// Store of fixed-size item slots in pages that never move: the address of a slot stays
// valid for the life of the collection, across Reset and later appends. The store only
// hands out raw slots; a typed collection constructs and destroys its items in them.

#include "vekContainer.h"

#include <cstddef>
#include <memory>
#include <vector>

class vekPagedCO : public vekContainer
{
public:
    // 4096 / itemSize items per page; no page yet. The item size is kept within 1 to 4096.
    explicit vekPagedCO(int itemSize);
    // expectedCount items per page (16384 / itemSize when a page would exceed 16384
    // bytes), with pages allocated up front for expectedCount items.
    vekPagedCO(int itemSize, int expectedCount);
    vekPagedCO(const vekPagedCO&) = delete;
    vekPagedCO& operator=(const vekPagedCO&) = delete;
    // Frees every page.
    ~vekPagedCO() override;

    // The slot for item number GetCount(), which is counted.
    unsigned char* AppendItem();
    // The slot of item index; index == GetCount() appends. Null for any other index.
    unsigned char* GetItem(int index);
    // The slot of an item already counted; null for any other index. Inline: a typed
    // collection asks it for every item it reads.
    const unsigned char* GetItem(int index) const { return SlotAt(index); }
    // Count 0; pages are kept and reused by later appends.
    void Reset() override;
    // Count n (kept within 0 and the max size); the next append fills slot n.
    void Shrink(int n) override;
    // Empties the collection (pages kept).
    void Reserve(int n) override;
    void Expand() override;

    int GetItemsPerPage() const { return m_itemsPerPage; }
    int GetItemSize() const { return m_itemSize; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

private:
    // The pages in order, owned; a slot's page is found by its number without a walk.
    std::vector<std::unique_ptr<unsigned char[]>> m_pages;
    int32_t m_itemsPerPage;
    int32_t m_itemSize;
    int32_t m_usedInPage = 0;
    unsigned char* m_currentPage = nullptr;

    // Makes page index the current page, allocating it when it is the next new one.
    void MoveToPage(int pageIndex);
    unsigned char* AllocatePage();
    unsigned char* SlotAt(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        return m_pages[static_cast<size_t>(index / m_itemsPerPage)].get() + static_cast<size_t>(index % m_itemsPerPage) * m_itemSize;
    }
};
