#pragma once
// A collection of media items, kept as copies, in the order added.

#include "vekContainer.h"
#include "vekMedia.h"

#include <vector>

class vekMediaCO : public vekContainer
{
public:
    vekMediaCO();
    ~vekMediaCO() override;

    // Room for 32 more items.
    void Expand() override { Grow(); }
    void Grow();
    // Appends a copy; true.
    bool Add(const vekMedia& item);
    // The item at 0 <= index < count; an empty item for any other index.
    const vekMedia& GetAt(int index) const;
    // Replaces the item at the index; nothing for an index outside the items.
    void SetAt(int index, const vekMedia& item);
    // Removes the item at the index; later items move down. Nothing outside the items.
    void RemoveAt(int index);
    // The first item with the same path (ignoring case); -1 when none.
    int IndexOf(const vekMedia& item) const;
    bool HasItem(int index) const { return !m_items.empty() && index >= 0 && index < m_count; }

private:
    std::vector<vekMedia> m_items;   // the storage: GetMaxSize() items, the first count in use
};
