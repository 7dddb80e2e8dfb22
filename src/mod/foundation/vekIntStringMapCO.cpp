/*
 * Keeps integer keys with their texts as vekIntStringPair items in a skip list, which orders them
 * through KeyOf and deletes them through DeletePair. SetAt and Lookup search once with FindKey and
 * hand the path it filled to Add, so the list must not change between the two calls.
 */
#include "vekIntStringMapCO.h"

#include "vekIntStringPair.h"
#include "vekSkipListNode.h"

vekIntStringMapCO::vekIntStringMapCO()
    : vekSkipList(nullptr, &vekIntStringMapCO::DeletePair)
{
    OrderByKeys(&vekIntStringMapCO::KeyOf);
}

void vekIntStringMapCO::SetAt(int key, const vekString& value)
{
    // One search: it either finds the pair, whose text changes in place, or tells where
    // the new pair goes.
    vekSkipListNode* path[vekSkipListNode::MAX_LEVELS];
    if (vekSkipListNode* node = FindKey(key, path))
        static_cast<vekIntStringPair*>(node->GetItem())->SetValue(value);
    else
        Add(std::make_unique<vekIntStringPair>(key, value), path);
}

// Looking up an absent key adds a pair and so changes the count; Contains tests for a key without
// adding one. The reference points into the pair and ends with it.
vekString& vekIntStringMapCO::Lookup(int key)
{
    vekSkipListNode* path[vekSkipListNode::MAX_LEVELS];
    vekSkipListNode* node = FindKey(key, path);
    if (!node)
        node = Add(std::make_unique<vekIntStringPair>(key), path);
    return static_cast<vekIntStringPair*>(node->GetItem())->GetValue();
}

bool vekIntStringMapCO::Contains(int key) const
{
    return FindKey(key) != nullptr;
}

void vekIntStringMapCO::RemoveKey(int key)
{
    RemoveNode(FindKey(key));
}

vekSkipListNode* vekIntStringMapCO::Add(std::unique_ptr<vekIntStringPair> pair, vekSkipListNode* const* path)
{
    vekSkipListNode* node = InsertAt(pair.get(), path);
    pair.release(); // the list holds it now
    return node;
}

// The list hands items back as untyped pointers, so whatever is inserted must be a
// vekIntStringPair.
int32_t vekIntStringMapCO::KeyOf(const void* item)
{
    return static_cast<const vekIntStringPair*>(item)->GetKey();
}

void vekIntStringMapCO::DeletePair(void* item)
{
    delete static_cast<vekIntStringPair*>(item);
}
