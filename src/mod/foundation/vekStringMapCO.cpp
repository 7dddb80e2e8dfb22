/*
 * Maps key texts to value texts by keeping heap pairs in a skip list, which is given CompareKeys
 * to order them and DeletePair to free them. Look-ups wrap the key in a temporary pair, because
 * the comparison works on pairs.
 */
#include "vekStringMapCO.h"

#include "vekSkipListNode.h"
#include "vekString.h"
#include "vekStringPair.h"

#include <memory>
#include <strings.h>

vekStringMapCO::vekStringMapCO()
    : vekSkipList(&vekStringMapCO::CompareKeys, &vekStringMapCO::DeletePair)
{
}

void vekStringMapCO::Add(const vekString& key, const vekString& value)
{
    // The list holds the pair once Insert returns; when Insert throws, it is deleted.
    auto pair = std::make_unique<vekStringPair>(key, value);
    Insert(pair.get());
    pair.release();
}

void vekStringMapCO::Remove(const char* key)
{
    const vekStringPair probe(key);
    RemoveNode(Find(&probe));
}

bool vekStringMapCO::Contains(const char* key) const
{
    return FindPair(key) != nullptr;
}

vekString& vekStringMapCO::Value(const char* key)
{
    vekStringPair* pair = FindPair(key);
    if (!pair)
    {
        pair = new vekStringPair(key);
        Insert(pair);
    }
    // The reference lies inside the stored pair, so it ends when that key is removed or replaced
    // through Add.
    return pair->GetValue();
}

vekStringPair* vekStringMapCO::FindPair(const char* key) const
{
    const vekStringPair probe(key);
    vekSkipListNode* node = Find(&probe);
    return node ? static_cast<vekStringPair*>(node->GetItem()) : nullptr;
}

// Values play no part, so a probe holding just a key finds its pair; "Name" and "NAME" compare as
// 0.
int vekStringMapCO::CompareKeys(const void* a, const void* b)
{
    // The C runtime's case-insensitive comparison.
    return strcasecmp(static_cast<const vekStringPair*>(a)->GetKey().GetString(),
                      static_cast<const vekStringPair*>(b)->GetKey().GetString());
}

void vekStringMapCO::DeletePair(void* item)
{
    delete static_cast<vekStringPair*>(item);
}
