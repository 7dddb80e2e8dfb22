#include "vekSkipList.h"

#include "vekSkipListNode.h"

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

static constexpr int LEVELS = vekSkipListNode::MAX_LEVELS;

// Node room comes in blocks of one size, which holds the 16-level head and a dozen
// nodes of average height. It stays below 1 KB: the C library serves smaller requests
// from its quick lists, while a larger one first merges all the small free chunks it
// holds, which slows the allocations of everything else (the maps' pairs).
static constexpr size_t BLOCK_SIZE = 1000;

// The blocks the nodes of one list are carved from, and the rooms of removed nodes, by
// level count, for reuse.
struct vekSkipList::NodePool
{
    struct FreeRoom
    {
        FreeRoom* next;
    };

    void* newestBlock = nullptr; // each block starts with the address of the one before
    char* unused = nullptr;      // the newest block's room not carved yet
    size_t unusedSize = 0;
    FreeRoom* freeRooms[LEVELS] = {};

    ~NodePool()
    {
        while (newestBlock)
        {
            void* before = *static_cast<void**>(newestBlock);
            ::operator delete(newestBlock);
            newestBlock = before;
        }
    }

    void* Take(uint32_t levelCount)
    {
        if (FreeRoom* room = freeRooms[levelCount - 1])
        {
            freeRooms[levelCount - 1] = room->next;
            return room;
        }
        static_assert(BLOCK_SIZE >= sizeof(void*) + vekSkipListNode::SizeFor(LEVELS), "a block holds the tallest node");
        const size_t size = vekSkipListNode::SizeFor(levelCount);
        if (unusedSize < size)
        {
            // The rest of the newest block stays unused.
            char* block = static_cast<char*>(::operator new(BLOCK_SIZE));
            *reinterpret_cast<void**>(block) = newestBlock;
            newestBlock = block;
            unused = block + sizeof(void*);
            unusedSize = BLOCK_SIZE - sizeof(void*);
        }
        void* room = unused;
        unused += size;
        unusedSize -= size;
        return room;
    }

    void Give(vekSkipListNode* node)
    {
        const int levelCount = node->GetLevelCount();
        node->vekSkipListNode::~vekSkipListNode();
        FreeRoom* room = new (static_cast<void*>(node)) FreeRoom{freeRooms[levelCount - 1]};
        freeRooms[levelCount - 1] = room;
    }
};

// Random bits in one value of rand(): 31 where RAND_MAX is 2^31 - 1, else the 15 the C
// standard promises.
static constexpr int RAND_BITS = RAND_MAX >= 0x7fffffff ? 31 : 15;

// Each order answers how a node orders against the sought item, from what the node orders
// by (its item, or its key): negative before, 0 equal, positive after, as compare(node's
// item, sought item) would. A costly order is not asked twice about one node.
struct vekSkipList::CompareOrder
{
    static constexpr bool COSTLY = true;
    vekSkipListCompare compare;
    const void* sought;

    int Compare(uintptr_t value) const { return compare(reinterpret_cast<const void*>(value), sought); }
};

// Pointer values, and keys as the nodes keep them, compare as unsigned numbers.
struct vekSkipList::ValueOrder
{
    static constexpr bool COSTLY = false;
    uintptr_t sought;

    int Compare(uintptr_t value) const { return value < sought ? -1 : (value > sought ? 1 : 0); }
};

vekSkipList::vekSkipList(vekSkipListCompare compare, vekSkipListDelete deleteCallback)
    : vekContainer(2147483647)
    , m_deleteCallback(deleteCallback)
    , m_compare(compare ? compare : &vekSkipList::ComparePointers)
    , m_ordering(m_compare == &vekSkipList::ComparePointers ? Ordering::POINTER : Ordering::COMPARE)
{
}

void vekSkipList::OrderByKeys(vekSkipListKey keyOf)
{
    if (!keyOf || m_head)
        return;
    m_keyOf = keyOf;
    m_ordering = Ordering::KEY;
}

vekSkipList::~vekSkipList()
{
    vekSkipList::Reset();
}

int vekSkipList::ComparePointers(const void* a, const void* b)
{
    const uintptr_t x = reinterpret_cast<uintptr_t>(a);
    const uintptr_t y = reinterpret_cast<uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

vekSkipListNode* vekSkipList::Insert(void* item)
{
    if (!item)
        return nullptr;
    switch (m_ordering)
    {
    case Ordering::POINTER:
        return InsertWith(ValueOrder{reinterpret_cast<uintptr_t>(item)}, item);
    case Ordering::KEY:
        return InsertWith(ValueOrder{vekSkipListNode::KeyValue(m_keyOf(item))}, item);
    case Ordering::COMPARE:
        break;
    }
    return InsertWith(CompareOrder{m_compare, item}, item);
}

vekSkipListNode* vekSkipList::Find(const void* item) const
{
    if (!item)
        return nullptr;
    switch (m_ordering)
    {
    case Ordering::POINTER:
        return FindWith(ValueOrder{reinterpret_cast<uintptr_t>(item)});
    case Ordering::KEY:
        return FindWith(ValueOrder{vekSkipListNode::KeyValue(m_keyOf(item))});
    case Ordering::COMPARE:
        break;
    }
    return FindWith(CompareOrder{m_compare, item});
}

vekSkipListNode* vekSkipList::FindKey(int32_t key, vekSkipListNode** path) const
{
    if (!m_head)
        return nullptr;
    const ValueOrder order{vekSkipListNode::KeyValue(key)};
    const int headOrder = order.Compare(m_head->GetOrderValue());
    if (headOrder >= 0)
        return headOrder == 0 ? m_head : nullptr;
    return path ? Search<true>(order, path) : Search<false>(order, nullptr);
}

vekSkipListNode* vekSkipList::InsertAt(void* item, vekSkipListNode* const* path)
{
    if (!item)
        return nullptr;
    if (!m_head)
    {
        m_head = NewNode(LEVELS, item);
        ++m_count;
        return m_head;
    }
    const int headOrder = ValueOrder{vekSkipListNode::KeyValue(m_keyOf(item))}.Compare(m_head->GetOrderValue());
    if (headOrder == 0)
        return Replace(m_head, item);
    return Link(item, headOrder > 0 ? nullptr : path);
}

void vekSkipList::RemoveNode(vekSkipListNode* node)
{
    if (!node || !m_head)
        return;
    const bool wasHead = node == m_head;
    if (wasHead && m_head->GetForward(0))
    {
        // Keep the 16-level head: it takes the next smallest item, whose node goes instead.
        vekSkipListNode* successor = m_head->GetForward(0);
        std::swap(m_head->m_item, successor->m_item);
        std::swap(m_head->m_key, successor->m_key);
        node = successor;
    }
    const vekSkipListNode::Level* links = node->Links();
    for (int level = node->GetLevelCount() - 1; level >= 0; --level)
    {
        const vekSkipListNode::Level& own = links[level];
        if (own.previous)
        {
            vekSkipListNode::Level& before = own.previous->Links()[level];
            before.next = own.next;
            before.nextValue = own.nextValue;
        }
        if (own.next)
            own.next->Links()[level].previous = own.previous;
    }
    if (node == m_head)
        m_head = nullptr;
    while (m_height > 0 && !(m_head && m_head->GetForward(m_height - 1)))
        --m_height;
    void* item = node->GetItem();
    FreeNode(node);
    --m_count;
    if (m_deleteCallback)
        m_deleteCallback(item);
}

vekSkipListNode* vekSkipList::GetNodeAt(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    vekSkipListNode* node = m_head;
    for (int i = 0; i < index && node; ++i)
        node = node->GetForward(0);
    return node;
}

void vekSkipList::Reset()
{
    // As RemoveNode of the head again and again would, smallest item first, without
    // relinking what goes next anyway.
    while (m_head)
    {
        vekSkipListNode* node = m_head;
        m_head = nullptr;
        m_height = 0;
        while (node)
        {
            vekSkipListNode* next = node->GetForward(0);
            void* item = node->GetItem();
            node->vekSkipListNode::~vekSkipListNode();
            --m_count;
            if (m_deleteCallback)
                m_deleteCallback(item);
            node = next;
        }
    }
    m_count = 0;
    delete m_pool;
    m_pool = nullptr;
}

void vekSkipList::Shrink(int)
{
}

void vekSkipList::Expand()
{
}

int vekSkipList::RandomLevel()
{
    // One more level for every 0 bit before the first 1 bit of a stream of random bits
    // from rand(); each value of rand() serves several nodes.
    int level = 1;
    for (;;)
    {
        if (m_randomBitCount == 0)
        {
            m_randomBits = static_cast<uint32_t>(std::rand());
            m_randomBitCount = RAND_BITS;
        }
        // Used bits are shifted out, so only unused ones can be set.
        if (m_randomBits != 0)
        {
            const int zeros = std::countr_zero(m_randomBits);
            m_randomBits >>= zeros + 1;
            m_randomBitCount -= zeros + 1;
            level += zeros;
            return level < LEVELS ? level : LEVELS;
        }
        level += m_randomBitCount;
        m_randomBitCount = 0;
        if (level >= LEVELS)
            return LEVELS;
    }
}

vekSkipListNode* vekSkipList::NewNode(int levelCount, void* item)
{
    if (!m_pool)
        m_pool = new NodePool;
    const uint32_t levels = static_cast<uint32_t>(levelCount);
    vekSkipListNode* node = new (m_pool->Take(levels)) vekSkipListNode(levels, item);
    if (m_keyOf)
    {
        node->m_keyed = true;
        node->m_key = m_keyOf(item);
    }
    return node;
}

void vekSkipList::FreeNode(vekSkipListNode* node)
{
    m_pool->Give(node);
}

template <class Order>
vekSkipListNode* vekSkipList::FindWith(const Order& order) const
{
    if (!m_head)
        return nullptr;
    const int headOrder = order.Compare(m_head->GetOrderValue());
    if (headOrder >= 0)
        return headOrder == 0 ? m_head : nullptr;
    return Search<false>(order, nullptr);
}

template <class Order>
vekSkipListNode* vekSkipList::InsertWith(const Order& order, void* item)
{
    if (!m_head)
    {
        m_head = NewNode(LEVELS, item);
        ++m_count;
        return m_head;
    }
    const int headOrder = order.Compare(m_head->GetOrderValue());
    if (headOrder == 0)
        return Replace(m_head, item);
    if (headOrder > 0)
        return Link(item, nullptr);
    vekSkipListNode* path[LEVELS];
    if (vekSkipListNode* equal = Search<true>(order, path))
        return Replace(equal, item);
    return Link(item, path);
}

template <bool RECORD_PATH, class Order>
vekSkipListNode* vekSkipList::Search(const Order& order, vekSkipListNode** path) const
{
    vekSkipListNode* node = m_head;
    if constexpr (!Order::COSTLY)
    {
        // A null link holds the greatest value, so the walk needs no test for the end.
        const uintptr_t sought = order.sought;
        for (int level = m_height - 1; level >= 0; --level)
        {
            for (;;)
            {
                const vekSkipListNode::Level& links = node->Links()[level];
                if (links.nextValue < sought)
                {
                    node = links.next;
                    continue;
                }
                if (links.nextValue == sought && links.next)
                    return links.next;
                break;
            }
            if constexpr (RECORD_PATH)
                path[level] = node;
        }
        return nullptr;
    }
    else
    {
        // The last node found to order after the sought item: lower levels often reach it
        // again, and the order need not be asked twice.
        const vekSkipListNode* after = nullptr;
        for (int level = m_height - 1; level >= 0; --level)
        {
            for (;;)
            {
                const vekSkipListNode::Level& links = node->Links()[level];
                vekSkipListNode* next = links.next;
                if (!next || next == after)
                    break;
                const int nextOrder = order.Compare(links.nextValue);
                if (nextOrder == 0)
                    return next;
                if (nextOrder > 0)
                {
                    after = next;
                    break;
                }
                node = next;
            }
            if constexpr (RECORD_PATH)
                path[level] = node;
        }
        return nullptr;
    }
}

vekSkipListNode* vekSkipList::Replace(vekSkipListNode* node, void* item)
{
    void* old = node->m_item;
    node->SetItem(item);
    if (m_deleteCallback && old != item)
        m_deleteCallback(old);
    return node;
}

vekSkipListNode* vekSkipList::Link(void* item, vekSkipListNode* const* path)
{
    vekSkipListNode* node = NewNode(RandomLevel(), item);
    vekSkipListNode* holder = node;
    if (!path)
    {
        // The new item is the smallest: the head takes it and the new node takes the
        // head's old item, which then orders right after the head on every level.
        // No forward link reaches the head, so none keeps what it orders by.
        std::swap(m_head->m_item, node->m_item);
        std::swap(m_head->m_key, node->m_key);
        holder = m_head;
    }
    const uintptr_t value = node->GetOrderValue();
    vekSkipListNode::Level* links = node->Links();
    const int levelCount = node->GetLevelCount();
    for (int level = 0; level < levelCount; ++level)
    {
        // A search fills the path only on the levels in use.
        vekSkipListNode* before = path && level < m_height ? path[level] : m_head;
        vekSkipListNode::Level& beforeLinks = before->Links()[level];
        vekSkipListNode::Level& own = links[level];
        own.next = beforeLinks.next;
        own.nextValue = beforeLinks.nextValue;
        own.previous = before;
        if (own.next)
            own.next->Links()[level].previous = node;
        beforeLinks.next = node;
        beforeLinks.nextValue = value;
    }
    if (levelCount > m_height)
        m_height = levelCount;
    ++m_count;
    return holder;
}
