#include "vekSkipListNode.h"

#include <new>

static uint32_t ValidLevelCount(int levelCount)
{
    if (levelCount < 1)
        return 1;
    return static_cast<uint32_t>(levelCount > vekSkipListNode::MAX_LEVELS ? vekSkipListNode::MAX_LEVELS : levelCount);
}

vekSkipListNode* vekSkipListNode::Create(int levelCount, void* item)
{
    const uint32_t levels = ValidLevelCount(levelCount);
    return new (levels) vekSkipListNode(levels, item);
}

vekSkipListNode::vekSkipListNode(uint32_t levelCount, void* item)
    : m_levelCount(static_cast<uint16_t>(levelCount))
    , m_item(item)
{
    Link* forward = Forward();
    vekSkipListNode** backward = Backward();
    for (uint32_t i = 0; i < levelCount; ++i)
    {
        forward[i] = Link{nullptr, 0};
        backward[i] = nullptr;
    }
}

vekSkipListNode::~vekSkipListNode() = default;

void vekSkipListNode::SetForward(int level, vekSkipListNode* node)
{
    Forward()[level] = Link{node, node ? node->GetOrderValue() : 0};
}

void vekSkipListNode::SetItem(void* item)
{
    m_item = item;
    // The forward links that reach this node keep what it orders by.
    const uintptr_t value = GetOrderValue();
    vekSkipListNode** backward = Backward();
    for (uint32_t level = 0; level < m_levelCount; ++level)
    {
        if (backward[level])
            backward[level]->Forward()[level].value = value;
    }
}

void* vekSkipListNode::operator new(std::size_t size, uint32_t levelCount)
{
    static_assert(sizeof(vekSkipListNode) % alignof(Link) == 0, "links must follow the node aligned");
    return ::operator new(size + levelCount * (sizeof(Link) + sizeof(vekSkipListNode*)));
}

void vekSkipListNode::operator delete(void* node)
{
    ::operator delete(node);
}

void vekSkipListNode::operator delete(void* node, uint32_t)
{
    ::operator delete(node);
}
