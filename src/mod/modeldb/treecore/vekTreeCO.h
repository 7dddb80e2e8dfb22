#pragma once
// A list of tree nodes: the children of a node (owning: the list deletes its nodes when it
// is cleared or destroyed) or any other list of nodes that live elsewhere (not owning). Null
// entries are allowed. Indexes outside the list answer null.

#include "vekContainer.h"

class vekCoordinate;
class vekMask;
class vekString;
class vekTree;

class vekTreeCO : public vekContainer
{
public:
    // notOwner 0: the list owns its nodes.
    explicit vekTreeCO(int notOwner);
    vekTreeCO(const vekTreeCO&) = delete;
    vekTreeCO& operator=(const vekTreeCO&) = delete;
    // Clear(true).
    ~vekTreeCO() override;

    // As the base answers; final, so walks over children count them without a virtual call.
    int GetCount() const final { return m_count; }
    // Appends the node (null allowed); grows when full. True.
    bool Add(vekTree* node, int unused = 0);
    void AddNull() { Add(nullptr); }
    // The entry, or null for an index outside the list.
    vekTree* GetAt(int index) const { return index >= 0 && index < m_count ? m_items[index] : nullptr; }
    bool IsValidNonNull(int index) const { return GetAt(index) != nullptr; }
    // Puts the node in place of the entry (for lists that refer to nodes; an owning list
    // would lose the node it held). Indexes outside the list are ignored.
    void SetAt(int index, vekTree* node)
    {
        if (index >= 0 && index < m_count)
            m_items[index] = node;
    }
    // The first entry whose label equals the text (case ignored); null when none.
    vekTree* FindByLabel(int unused, const vekString& label) const;
    // Removes the first entry equal to the pointer (later entries move down); the node is
    // not deleted. Answers whether it was there.
    bool Remove(const vekTree* node);
    // The index of the first entry equal to the pointer, or -1.
    int IndexOf(const vekTree* node) const;
    // Entries whose type equals the mask exactly.
    int CountOfType(const vekMask& type) const;
    // Appends the node when its type shares a bit with the mask, then its descendants of
    // the walked types the same way, depth first.
    void CollectOfType(vekTree* node, const vekMask& type);
    // Extends the box by every entry's box. True.
    bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max) const;
    // With false every entry forgets its parent; with true every entry leaves its parent and
    // the list, which ends empty (for any list, not only children lists).
    void DetachAll(bool remove);
    // Empties the list and frees its storage. An owning list detaches each node from its
    // parent and deletes it once; the argument only keeps the interface.
    void Clear(bool unused);
    bool IsOwner() const { return m_notOwner == 0; }
    // Doubles the capacity GetMaxSize reports (32 the first time). The storage behind it
    // grows as entries come (4, 8, 16, ...): most children lists hold a few nodes.
    void Expand() override;

private:
    // The flag first: it fills the base's padding.
    int m_notOwner;
    // Entries the storage holds (at least the count).
    int m_room = 0;
    vekTree** m_items = nullptr;

    // Room for at least one more entry.
    void GrowRoom();

};
