/*
 * Holds browse lists in a vector of owning pointers, beside the count and limit kept in the
 * container base. Add, RemoveAt, Shrink and Reset set the count after changing the vector, so the
 * two agree unless the count is set elsewhere.
 */
#include "vekBrowseListCO.h"

#include "vekBrowseList.h"

vekBrowseListCO::vekBrowseListCO(int first, int second)
    : m_first(first), m_second(second)
{
}

vekBrowseListCO::~vekBrowseListCO() = default;

int vekBrowseListCO::Add(vekBrowseList* list)
{
    // Ownership is taken before the vector is touched, so if growing it throws, the list is still
    // deleted.
    std::unique_ptr<vekBrowseList> owned(list);
    if (!owned)
        return -1;
    // With 32 lists and a limit of 32, Expand raises the limit to 64 before the append.
    if (static_cast<int>(m_lists.size()) >= m_maxSize)
        Expand();
    m_lists.push_back(std::move(owned));
    m_count = static_cast<int32_t>(m_lists.size());
    return m_count - 1;
}

vekBrowseList* vekBrowseListCO::GetAt(int index) const
{
    // The count may have been set directly (InitialiseElement); only held lists are answered.
    if (index < 0 || index >= m_count || index >= static_cast<int>(m_lists.size()))
        return nullptr;
    return m_lists[static_cast<size_t>(index)].get();
}

void vekBrowseListCO::RemoveAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lists.size()))
        return;
    m_lists.erase(m_lists.begin() + index);
    m_count = static_cast<int32_t>(m_lists.size());
}

void vekBrowseListCO::Reset()
{
    m_lists.clear();
    m_lists.shrink_to_fit();
    m_count = 0;
    m_maxSize = 0;
}

void vekBrowseListCO::Expand()
{
    m_maxSize += GROWTH;
    m_lists.reserve(static_cast<size_t>(m_maxSize));
}

void vekBrowseListCO::Shrink(int n)
{
    if (n < 0 || n >= static_cast<int>(m_lists.size()))
        return;
    m_lists.resize(static_cast<size_t>(n));
    m_count = n;
}
