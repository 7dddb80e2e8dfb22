#pragma once
// One node of a vekSkipList: an item (not owned) and its forward and backward links on
// each of its levels. The links live in the node's own allocation, right after it, and
// each forward link also keeps what the next node orders by (its item, or its key in a
// list ordered by integer keys), so a search reads only the nodes it steps onto. Make
// nodes with Create.

#include <cstddef>
#include <cstdint>

class vekSkipListNode
{
public:
    static constexpr int MAX_LEVELS = 16;

    // levelCount is kept within 1 and MAX_LEVELS; every link starts null. Free with delete.
    static vekSkipListNode* Create(int levelCount, void* item);
    vekSkipListNode(const vekSkipListNode&) = delete;
    vekSkipListNode& operator=(const vekSkipListNode&) = delete;
    virtual ~vekSkipListNode();

    // Links of a level below GetLevelCount(); no check.
    vekSkipListNode* GetForward(int level) const { return Forward()[level].node; }
    void SetForward(int level, vekSkipListNode* node);
    vekSkipListNode* GetBackward(int level) const { return Backward()[level]; }
    void SetBackward(int level, vekSkipListNode* node) { Backward()[level] = node; }
    void* GetItem() const { return m_item; }
    // In a list ordered by integer keys the new item must have the old one's key.
    void SetItem(void* item);
    int GetLevelCount() const { return m_levelCount; }

    static void operator delete(void* node);

private:
    friend class vekSkipList;

    struct Link
    {
        vekSkipListNode* node;
        uintptr_t value; // what node orders by; 0 when node is null
    };

    vekSkipListNode(uint32_t levelCount, void* item);
    static void* operator new(std::size_t size, uint32_t levelCount);
    static void operator delete(void* node, uint32_t levelCount);

    // What the node orders by: its key in a list ordered by integer keys, else its item.
    uintptr_t GetOrderValue() const
    {
        return m_keyed ? static_cast<uintptr_t>(static_cast<intptr_t>(m_key)) : reinterpret_cast<uintptr_t>(m_item);
    }
    // The forward links of every level, then the backward links.
    Link* Forward() const { return reinterpret_cast<Link*>(const_cast<vekSkipListNode*>(this) + 1); }
    vekSkipListNode** Backward() const { return reinterpret_cast<vekSkipListNode**>(Forward() + m_levelCount); }

    uint16_t m_levelCount;
    bool m_keyed = false; // the node belongs to a list ordered by integer keys
    int32_t m_key = 0;    // the item's key there
    void* m_item;
};
