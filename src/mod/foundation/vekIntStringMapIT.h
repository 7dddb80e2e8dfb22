#pragma once
// Walk over a vekIntStringMapCO in ascending key order. Stepping forwards or backwards
// one pair at a time costs one link through the cached node; the cache is dropped when
// the map's count changes, so pairs must not be removed and added between two steps.

#include "vekIterator.h"

class vekIntStringMapCO;
class vekIntStringPair;
class vekSkipListNode;

class vekIntStringMapIT : public vekIterator
{
public:
    explicit vekIntStringMapIT(vekIntStringMapCO* map);

    // The pair at GetPosition(); null when the position is outside the map.
    vekIntStringPair* GetPair();

private:
    vekSkipListNode* m_cachedNode = nullptr;
    int32_t m_cachedPosition = 0;
    int32_t m_cachedCount = 0; // the map's count when the node was cached
};
