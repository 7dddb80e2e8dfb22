/*
 * Turns the iterator's position into the map's pair at that place. GetPair remembers the last node
 * with its position and the map's count, so a neighbouring position is reached by one link and
 * others by GetNodeAt.
 */
#include "vekIntStringMapIT.h"

#include "vekIntStringMapCO.h"
#include "vekIntStringPair.h"
#include "vekSkipListNode.h"

vekIntStringMapIT::vekIntStringMapIT(vekIntStringMapCO* map)
    : vekIterator(map, PLAIN)
{
}

vekIntStringPair* vekIntStringMapIT::GetPair()
{
    const auto* map = static_cast<const vekIntStringMapCO*>(GetConstContainer());
    const int position = GetPosition();
    if (!map || !map->IsValidIndex(position))
        return nullptr;

    // With position 4 cached, 5 follows the forward link on level 0 and 3 the backward link; any
    // other position leaves node null for the search below.
    vekSkipListNode* node = nullptr;
    // A cached node is trusted only while the map's count is what it was.
    if (m_cachedNode && m_cachedCount == map->GetCount())
    {
        if (position == m_cachedPosition)
            node = m_cachedNode;
        else if (position == m_cachedPosition + 1)
            node = m_cachedNode->GetForward(0);
        else if (position == m_cachedPosition - 1)
            node = m_cachedNode->GetBackward(0);
    }
    if (!node)
        node = map->GetNodeAt(position);

    m_cachedNode = node;
    m_cachedPosition = position;
    m_cachedCount = map->GetCount();
    return node ? static_cast<vekIntStringPair*>(node->GetItem()) : nullptr;
}
