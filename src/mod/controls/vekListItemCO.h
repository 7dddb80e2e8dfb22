#pragma once
// Cell settings or row colours of a report list: vekListItemInfo values held as copies, in
// the order added (row by row, columns in order); grows by 32.

#include "vekContainer.h"
#include "vekListItemInfo.h"

#include <vector>

class vekListItemCO : public vekContainer
{
public:
    vekListItemCO() = default;
    ~vekListItemCO() override;

    void Expand() override;
    void Reset() override;

    // Appends a copy; answers its index.
    int AddItem(const vekListItemInfo& item);
    // The stored entry itself (changes stay in the collection); null outside the collection.
    vekListItemInfo* GetAt(int index);
    const vekListItemInfo* GetAt(int index) const;
    // The first entry of the row; -1 when none.
    int IndexOfRow(int row) const;
    // Removes the entry (later ones move down); an index outside is ignored.
    void RemoveAt(int index);
    // From the row's first entry on, the first entry of that row and column, copied to out;
    // false when the row has no entry or no such entry follows (another row's entry for the
    // column never answers).
    bool Find(int row, int subItem, vekListItemInfo& out) const;

private:
    std::vector<vekListItemInfo> m_items;
};
