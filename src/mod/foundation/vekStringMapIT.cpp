/*
 * Finds the pair at the iterator's position and remembers its node, so a forward walk follows one
 * link per step instead of looking up each index.
 */
#include "vekStringMapIT.h"

#include "vekSkipListNode.h"
#include "vekStringMapCO.h"
#include "vekStringPair.h"

vekStringMapIT::vekStringMapIT(vekStringMapCO* map)
    : vekIterator(map)
{
}

vekStringPair* vekStringMapIT::GetPair()
{
    const auto* map = static_cast<const vekStringMapCO*>(GetConstContainer());
    const int index = GetPosition();
    if (!map || !map->IsValidIndex(index))
        return nullptr;

    vekSkipListNode* node = nullptr;
    // A different count shows that the map has changed, so the remembered node is not used.
    if (m_cachedNode && m_cachedCount == map->GetCount())
    {
        // After index 4, asking for 4 again reuses the node and 5 takes its level 0 link; other
        // indexes go through GetNodeAt.
        if (index == m_cachedIndex)
            node = m_cachedNode;
        else if (index == m_cachedIndex + 1)
            node = m_cachedNode->GetForward(0);
    }
    if (!node)
        node = map->GetNodeAt(index);

    m_cachedNode = node;
    m_cachedIndex = index;
    m_cachedCount = map->GetCount();
    return node ? static_cast<vekStringPair*>(node->GetItem()) : nullptr;
}
