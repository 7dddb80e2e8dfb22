#include "vekSkipList.h"

#include "vekSkipListNode.h"

#include <cstdint>
#include <cstdlib>

static constexpr int LEVELS = vekSkipListNode::MAX_LEVELS;

vekSkipList::vekSkipList(vekSkipListCompare compare, vekSkipListDelete deleteCallback)
    : vekContainer(2147483647)
    , m_deleteCallback(deleteCallback)
    , m_compare(compare ? compare : &vekSkipList::ComparePointers)
{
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
    if (!m_head)
    {
        m_head = vekSkipListNode::Create(LEVELS, item);
        ++m_count;
        return m_head;
    }

    const int headOrder = m_compare(m_head->GetItem(), item);
    vekSkipListNode* predecessors[LEVELS];
    vekSkipListNode* equal = nullptr;
    if (headOrder == 0)
    {
        equal = m_head;
    }
    else if (headOrder < 0)
    {
        vekSkipListNode* next = FindPredecessors(item, predecessors);
        if (next && m_compare(next->GetItem(), item) == 0)
            equal = next;
    }
    if (equal)
    {
        void* old = equal->GetItem();
        equal->SetItem(item);
        if (m_deleteCallback && old != item)
            m_deleteCallback(old);
        return equal;
    }

    vekSkipListNode* node = vekSkipListNode::Create(RandomLevel(), item);
    vekSkipListNode* holder = node;
    if (headOrder > 0)
    {
        // The new item is the smallest: the head takes it and the new node takes the
        // head's old item, which then orders right after the head on every level.
        node->SetItem(m_head->GetItem());
        m_head->SetItem(item);
        holder = m_head;
        for (int level = 0; level < LEVELS; ++level)
            predecessors[level] = m_head;
    }
    for (int level = 0; level < node->GetLevelCount(); ++level)
    {
        vekSkipListNode* before = predecessors[level];
        vekSkipListNode* after = before->GetForward(level);
        node->SetBackward(level, before);
        node->SetForward(level, after);
        before->SetForward(level, node);
        if (after)
            after->SetBackward(level, node);
    }
    ++m_count;
    return holder;
}

vekSkipListNode* vekSkipList::Find(const void* item) const
{
    if (!item || !m_head)
        return nullptr;
    const int headOrder = m_compare(m_head->GetItem(), item);
    if (headOrder > 0)
        return nullptr;
    if (headOrder == 0)
        return m_head;
    vekSkipListNode* node = m_head;
    for (int level = LEVELS - 1; level >= 0; --level)
    {
        while (vekSkipListNode* next = node->GetForward(level))
        {
            const int order = m_compare(next->GetItem(), item);
            if (order == 0)
                return next;
            if (order > 0)
                break;
            node = next;
        }
    }
    return nullptr;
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
        void* item = m_head->GetItem();
        m_head->SetItem(successor->GetItem());
        successor->SetItem(item);
        node = successor;
    }
    for (int level = node->GetLevelCount() - 1; level >= 0; --level)
    {
        vekSkipListNode* before = node->GetBackward(level);
        vekSkipListNode* after = node->GetForward(level);
        if (before)
            before->SetForward(level, after);
        if (after)
            after->SetBackward(level, before);
    }
    if (node == m_head)
        m_head = nullptr;
    void* item = node->GetItem();
    delete node;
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
    while (m_head)
        RemoveNode(m_head);
    m_count = 0;
}

void vekSkipList::Shrink(int)
{
}

void vekSkipList::Expand()
{
}

int vekSkipList::RandomLevel()
{
    // rand() gives at least 15 random bits: bits 1 to 14 of one value decide levels 1
    // to 14, bit 0 of a second value level 15; two zero runs give 16.
    const int bits = std::rand();
    for (int bit = 1; bit <= 14; ++bit)
    {
        if ((bits >> bit) & 1)
            return bit;
    }
    return (std::rand() & 1) ? 15 : 16;
}

vekSkipListNode* vekSkipList::FindPredecessors(const void* item, vekSkipListNode** predecessors) const
{
    vekSkipListNode* node = m_head;
    for (int level = LEVELS - 1; level >= 0; --level)
    {
        vekSkipListNode* next = node->GetForward(level);
        while (next && m_compare(next->GetItem(), item) < 0)
        {
            node = next;
            next = node->GetForward(level);
        }
        predecessors[level] = node;
    }
    return node->GetForward(0);
}
