#pragma once
// Ordered set of untyped item pointers: a skip list of up to 16 levels ordered by the
// owner's comparison. An item equal to one already held replaces it. The head node
// always holds the smallest item. Items leave through the optional delete callback.
// The list carves its nodes from blocks of its own: a removed node's room is reused by
// later insertions, and Reset and the destructor free the blocks.

#include "vekContainer.h"

#include <cstdint>

class vekSkipListNode;

// Negative when a orders before b, 0 when equal, positive after.
using vekSkipListCompare = int (*)(const void* a, const void* b);
// Called with every item that leaves the list.
using vekSkipListDelete = void (*)(void* item);
// The integer key of an item, for a list ordered by integer keys.
using vekSkipListKey = int32_t (*)(const void* item);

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

    // Removes every item, smallest first, as RemoveNode would.
    void Reset() override;
    void Shrink(int n) override;
    void Expand() override;

    // The ordering used without a compare function: whole pointer values, unsigned.
    static int ComparePointers(const void* a, const void* b);

protected:
    // From now on orders the items by the integer key keyOf reads from each, compared as
    // ints (never subtracted, so any two keys order correctly); searches read the keys
    // kept in the nodes, never the items. Only while the list is empty; nothing for null.
    void OrderByKeys(vekSkipListKey keyOf);

    // Lists ordered by integer keys only. The node whose item has the key, or null. When
    // the key is absent and path is given (MAX_LEVELS entries), path receives where the
    // key belongs, for InsertAt.
    vekSkipListNode* FindKey(int32_t key, vekSkipListNode** path = nullptr) const;
    // Lists ordered by integer keys only: adds an item whose key FindKey has just not
    // found, at the path it gave; the list must not change in between. Answers the node
    // holding the item; null for a null item.
    vekSkipListNode* InsertAt(void* item, vekSkipListNode* const* path);

private:
    // How items are ordered: by the compare function, by pointer value (without a call),
    // or by integer keys kept in the nodes.
    enum class Ordering : uint8_t
    {
        COMPARE,
        POINTER,
        KEY
    };
    struct CompareOrder;
    struct ValueOrder;
    struct NodePool;

    vekSkipListNode* m_head = nullptr;
    NodePool* m_pool = nullptr; // where the nodes live; made with the first node
    vekSkipListDelete m_deleteCallback;
    vekSkipListCompare m_compare;
    vekSkipListKey m_keyOf = nullptr;
    Ordering m_ordering;
    int32_t m_height = 0; // levels on which the head has a successor; searches start below them
    uint32_t m_randomBits = 0; // random bits not yet used for node levels
    int32_t m_randomBitCount = 0;

    // Number of levels for a new node: geometric, one half per extra level, at most 16.
    int RandomLevel();
    // A node holding item, with the item's key when the list is ordered by keys.
    vekSkipListNode* NewNode(int levelCount, void* item);
    // Gives a node's room back to the pool.
    void FreeNode(vekSkipListNode* node);
    template <class Order>
    vekSkipListNode* FindWith(const Order& order) const;
    template <class Order>
    vekSkipListNode* InsertWith(const Order& order, void* item);
    // Walks down from the head, whose item must order before the sought one: answers the
    // node equal to it, or null, in which case path (when given) holds the last node
    // before it on every level.
    template <bool RECORD_PATH, class Order>
    vekSkipListNode* Search(const Order& order, vekSkipListNode** path) const;
    // Puts item into node in place of the equal item it held, which goes to the delete callback.
    vekSkipListNode* Replace(vekSkipListNode* node, void* item);
    // Adds a node for an item held nowhere; a null path means it orders before the head.
    vekSkipListNode* Link(void* item, vekSkipListNode* const* path);
};
