/*
 * Makes standalone nodes and keeps the order values cached in forward links in step with the nodes
 * they point to.
 */
#include "vekSkipListNode.h"

vekSkipListNode* vekSkipListNode::Create(int levelCount, void* item)
{
    uint32_t levels = 1;
    if (levelCount > MAX_LEVELS)
        levels = MAX_LEVELS;
    else if (levelCount > 1)
        levels = static_cast<uint32_t>(levelCount);
    // The level count goes to operator new as well, which adds room for the links behind the node.
    return new (levels) vekSkipListNode(levels, item);
}

vekSkipListNode::~vekSkipListNode() = default;

void vekSkipListNode::SetForward(int level, vekSkipListNode* node)
{
    Level& links = Links()[level];
    links.next = node;
    // Sets one direction only; SetItem finds this link again through the other node's backward
    // link, so set both.
    links.nextValue = node ? node->GetOrderValue() : END_VALUE;
}

void vekSkipListNode::SetItem(void* item)
{
    m_item = item;
    // The forward links that reach this node keep what it orders by.
    const uintptr_t value = GetOrderValue();
    Level* levels = Links();
    for (uint32_t level = 0; level < m_levelCount; ++level)
    {
        if (levels[level].previous)
            levels[level].previous->Links()[level].nextValue = value;
    }
}

void vekSkipListNode::operator delete(void* node)
{
    ::operator delete(node);
}

void vekSkipListNode::operator delete(void* node, uint32_t)
{
    ::operator delete(node);
}
