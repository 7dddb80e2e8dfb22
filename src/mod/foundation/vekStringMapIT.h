#pragma once
// Walk over a vekStringMapCO in ascending key order. Stepping forwards one pair at a time
// follows the bottom-level link of the node answered last; any other position is fetched
// from the map. The cached node is dropped when the map's count changes.

#include "vekIterator.h"

#include <cstdint>

class vekSkipListNode;
class vekStringMapCO;
class vekStringPair;

class vekStringMapIT : public vekIterator
{
public:
    explicit vekStringMapIT(vekStringMapCO* map);

    // The pair at GetPosition(); null when the position is outside the map.
    vekStringPair* GetPair();

private:
    vekSkipListNode* m_cachedNode = nullptr;
    int32_t m_cachedIndex = -1;
    int32_t m_cachedCount = 0; // the map's count when the node was cached
};
