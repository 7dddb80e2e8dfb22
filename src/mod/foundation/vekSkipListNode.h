#pragma once
// One node of a vekSkipList: an item (not owned) and its forward and backward links on
// each of its levels. The links live in the node's own allocation, right after it, so a
// walk touches one block per node; make nodes with Create.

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
    vekSkipListNode* GetForward(int level) const { return Links()[level]; }
    void SetForward(int level, vekSkipListNode* node) { Links()[level] = node; }
    vekSkipListNode* GetBackward(int level) const { return Links()[m_levelCount + static_cast<uint32_t>(level)]; }
    void SetBackward(int level, vekSkipListNode* node) { Links()[m_levelCount + static_cast<uint32_t>(level)] = node; }
    void* GetItem() const { return m_item; }
    void SetItem(void* item) { m_item = item; }
    int GetLevelCount() const { return static_cast<int>(m_levelCount); }

    static void operator delete(void* node);

private:
    friend class vekSkipList;

    vekSkipListNode(uint32_t levelCount, void* item);
    static void* operator new(std::size_t size, uint32_t levelCount);
    static void operator delete(void* node, uint32_t levelCount);

    // The forward links of every level, then the backward links.
    vekSkipListNode** Links() const
    {
        return reinterpret_cast<vekSkipListNode**>(const_cast<vekSkipListNode*>(this) + 1);
    }

    uint32_t m_levelCount;
    int32_t m_key = 0; // the item's key in a list ordered by integer keys, so a search reads no item
    void* m_item;
};
