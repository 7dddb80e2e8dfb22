#pragma once
// One node of a vekSkipList: an item (not owned) and its forward and backward links on
// each of its levels. The links follow the node in the same room, and each forward link
// also keeps what the next node orders by (its item, or its key in a list ordered by
// integer keys), so a search reads only the nodes it steps onto. A list makes its nodes
// in room of its own and frees them itself; Create makes a node that stands alone.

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
    vekSkipListNode* GetForward(int level) const { return Links()[level].next; }
    void SetForward(int level, vekSkipListNode* node);
    vekSkipListNode* GetBackward(int level) const { return Links()[level].previous; }
    void SetBackward(int level, vekSkipListNode* node) { Links()[level].previous = node; }
    void* GetItem() const { return m_item; }
    // In a list ordered by integer keys the new item must have the old one's key.
    void SetItem(void* item);
    int GetLevelCount() const { return m_levelCount; }

    static void operator delete(void* node);

private:
    friend class vekSkipList;

    // Both links of one level.
    struct Level
    {
        vekSkipListNode* next;
        uintptr_t nextValue; // what next orders by; END_VALUE when next is null
        vekSkipListNode* previous;
    };
    // Order values compare as unsigned numbers: an item pointer, or a key with its sign
    // bit flipped so that keys keep their order. A null link holds the greatest value.
    static constexpr uintptr_t END_VALUE = UINTPTR_MAX;
    static uintptr_t KeyValue(int32_t key) { return static_cast<uint32_t>(key) ^ 0x80000000u; }

    vekSkipListNode(uint32_t levelCount, void* item) : m_levelCount(static_cast<uint16_t>(levelCount)), m_item(item)
    {
        Level* levels = Links();
        for (uint32_t i = 0; i < levelCount; ++i)
            levels[i] = Level{nullptr, END_VALUE, nullptr};
    }
    static void* operator new(std::size_t size, uint32_t levelCount)
    {
        static_assert(sizeof(vekSkipListNode) % alignof(Level) == 0, "links must follow the node aligned");
        return ::operator new(size + levelCount * sizeof(Level));
    }
    static void operator delete(void* node, uint32_t levelCount);
    // Construction in room a list provides (SizeFor bytes).
    static void* operator new(std::size_t, void* room) { return room; }
    static void operator delete(void*, void*) {}
    static constexpr std::size_t SizeFor(uint32_t levelCount) { return sizeof(vekSkipListNode) + levelCount * sizeof(Level); }

    // What the node orders by: its key in a list ordered by integer keys, else its item.
    uintptr_t GetOrderValue() const { return m_keyed ? KeyValue(m_key) : reinterpret_cast<uintptr_t>(m_item); }
    Level* Links() const { return reinterpret_cast<Level*>(const_cast<vekSkipListNode*>(this) + 1); }

    uint16_t m_levelCount;
    bool m_keyed = false; // the node belongs to a list ordered by integer keys
    int32_t m_key = 0;    // the item's key there
    void* m_item;
};
