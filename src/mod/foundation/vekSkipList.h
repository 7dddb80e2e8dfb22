#pragma once
// Ordered set of untyped item pointers: a skip list of up to 16 levels ordered by the
// owner's comparison. An item equal to one already held replaces it. The head node
// always holds the smallest item. Items leave through the optional delete callback.

#include "vekContainer.h"

class vekSkipListNode;

// Negative when a orders before b, 0 when equal, positive after.
using vekSkipListCompare = int (*)(const void* a, const void* b);
// Called with every item that leaves the list.
using vekSkipListDelete = void (*)(void* item);

class vekSkipList : public vekContainer
{
public:
    // A null compare orders the items by their pointer values.
    vekSkipList(vekSkipListCompare compare = nullptr, vekSkipListDelete deleteCallback = nullptr);
    vekSkipList(const vekSkipList&) = delete;
    vekSkipList& operator=(const vekSkipList&) = delete;
    // Resets, so the delete callback sees every item.
    ~vekSkipList() override;

    // Adds the item, or replaces an equal one (the old item goes to the delete callback
    // unless it is the very same pointer). Answers the node holding the item; null for a null item.
    vekSkipListNode* Insert(void* item);
    // The node holding an item equal to item, or null.
    vekSkipListNode* Find(const void* item) const;
    // Removes the node; its item goes to the delete callback. Nothing for null.
    void RemoveNode(vekSkipListNode* node);
    // The node at index in order; null for an index outside the list.
    vekSkipListNode* GetNodeAt(int index) const;

    // Removes every item through RemoveNode.
    void Reset() override;
    void Shrink(int n) override;
    void Expand() override;

    // The ordering used without a compare function: whole pointer values, unsigned.
    static int ComparePointers(const void* a, const void* b);

private:
    vekSkipListNode* m_head = nullptr;
    vekSkipListDelete m_deleteCallback;
    vekSkipListCompare m_compare;

    // Number of levels for a new node: geometric, one half per extra level, at most 16.
    static int RandomLevel();
    // Fills predecessors[level] with the last node on each level whose item orders
    // before item; answers the level-0 successor (the first node not before item).
    vekSkipListNode* FindPredecessors(const void* item, vekSkipListNode** predecessors) const;
};
