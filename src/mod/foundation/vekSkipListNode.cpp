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
    : m_levelCount(levelCount)
    , m_item(item)
{
    vekSkipListNode** links = Links();
    for (uint32_t i = 0; i < 2 * levelCount; ++i)
        links[i] = nullptr;
}

vekSkipListNode::~vekSkipListNode() = default;

void* vekSkipListNode::operator new(std::size_t size, uint32_t levelCount)
{
    static_assert(sizeof(vekSkipListNode) % alignof(vekSkipListNode*) == 0, "links must follow the node aligned");
    return ::operator new(size + 2 * levelCount * sizeof(vekSkipListNode*));
}

void vekSkipListNode::operator delete(void* node)
{
    ::operator delete(node);
}

void vekSkipListNode::operator delete(void* node, uint32_t)
{
    ::operator delete(node);
}
