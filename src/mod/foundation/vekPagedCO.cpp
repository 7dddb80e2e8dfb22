/*
 * Hands out fixed-size slots from a growing row of equal pages, so item i lies in page i /
 * m_itemsPerPage at slot i % m_itemsPerPage. Appending fills m_currentPage up to m_usedInPage, and
 * a full page sends AppendItem to MoveToPage, which reuses a kept page or allocates one. Reset and
 * Shrink only move these positions and the count; they free no page.
 */
#include "vekPagedCO.h"

#include <cstddef>
#include <cstdint>
#include <new>

static constexpr int MAX_ITEM_SIZE = 4096;
static constexpr int PAGE_BYTES = 4096;
static constexpr int MAX_PAGE_BYTES = 16384;

static int ValidItemSize(int itemSize)
{
    if (itemSize < 1)
        return 1;
    return itemSize > MAX_ITEM_SIZE ? MAX_ITEM_SIZE : itemSize;
}

vekPagedCO::vekPagedCO(int itemSize)
    : m_itemSize(ValidItemSize(itemSize))
{
    m_itemsPerPage = PAGE_BYTES / m_itemSize;
    // Must follow the setting of m_itemsPerPage, which Reset copies to mark the current page as
    // full.
    vekPagedCO::Reset();
}

vekPagedCO::vekPagedCO(int itemSize, int expectedCount)
    : m_itemSize(ValidItemSize(itemSize))
{
    // Item size 100 with 200 expected items would need 20000 bytes, so a page holds 16384 / 100 =
    // 163 items and the loop below allocates two pages.
    if (expectedCount < 1)
        m_itemsPerPage = PAGE_BYTES / m_itemSize;
    else if (static_cast<int64_t>(m_itemSize) * expectedCount > MAX_PAGE_BYTES)
        m_itemsPerPage = MAX_PAGE_BYTES / m_itemSize;
    else
        m_itemsPerPage = expectedCount;
    vekPagedCO::Reset();
    while (static_cast<int64_t>(m_pages.size()) * m_itemsPerPage < expectedCount)
        AllocatePage();
}

vekPagedCO::~vekPagedCO() = default;

unsigned char* vekPagedCO::AppendItem()
{
    if (m_usedInPage >= m_itemsPerPage)
        MoveToPage(m_count / m_itemsPerPage);
    unsigned char* slot = m_currentPage + static_cast<size_t>(m_usedInPage) * m_itemSize;
    ++m_usedInPage;
    ++m_count;
    return slot;
}

unsigned char* vekPagedCO::GetItem(int index)
{
    if (index == m_count)
        return AppendItem();
    return SlotAt(index);
}

void vekPagedCO::Reset()
{
    m_count = 0;
    // A "full" page makes the next append call MoveToPage(0), so m_currentPage is not used before
    // it is set.
    m_usedInPage = m_itemsPerPage;
}

void vekPagedCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    if (n > m_maxSize)
        n = m_maxSize;
    m_count = n;
    // With 40 items per page, n = 85 gives page 2 with 5 slots used, so the next append takes slot
    // 5 there.
    const int pageIndex = n / m_itemsPerPage;
    if (pageIndex < GetPageCount())
    {
        m_currentPage = m_pages[static_cast<size_t>(pageIndex)].get();
        m_usedInPage = n % m_itemsPerPage;
    }
    else
    {
        // The page for slot n does not exist yet: the next append allocates it.
        m_usedInPage = m_itemsPerPage;
    }
}

void vekPagedCO::Reserve(int)
{
    Reset();
}

// Nothing to do here, as AppendItem allocates a page when it needs one.
void vekPagedCO::Expand()
{
}

void vekPagedCO::MoveToPage(int pageIndex)
{
    if (pageIndex < GetPageCount())
        m_currentPage = m_pages[static_cast<size_t>(pageIndex)].get();
    else
        m_currentPage = AllocatePage();
    m_usedInPage = 0;
}

unsigned char* vekPagedCO::AllocatePage()
{
    // Slots are raw storage the typed collection constructs in: the page is not cleared.
    m_pages.push_back(std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(m_itemsPerPage) * m_itemSize));
    m_maxSize += m_itemsPerPage;
    return m_pages.back().get();
}
