#include "vekIntStringMapCO.h"

#include "vekIntStringPair.h"
#include "vekSkipListNode.h"

vekIntStringMapCO::vekIntStringMapCO()
    : vekSkipList(&vekIntStringMapCO::CompareKeys, &vekIntStringMapCO::DeletePair)
{
}

void vekIntStringMapCO::SetAt(int key, const vekString& value)
{
    if (vekIntStringPair* pair = FindPair(key))
        pair->SetValue(value);
    else
        Insert(new vekIntStringPair(key, value));
}

vekString& vekIntStringMapCO::Lookup(int key)
{
    vekIntStringPair* pair = FindPair(key);
    if (!pair)
    {
        pair = new vekIntStringPair(key);
        Insert(pair);
    }
    return pair->GetValue();
}

bool vekIntStringMapCO::Contains(int key) const
{
    return FindPair(key) != nullptr;
}

void vekIntStringMapCO::RemoveKey(int key)
{
    const vekIntStringPair probe(key);
    RemoveNode(Find(&probe));
}

vekIntStringPair* vekIntStringMapCO::FindPair(int key) const
{
    const vekIntStringPair probe(key);
    vekSkipListNode* node = Find(&probe);
    return node ? static_cast<vekIntStringPair*>(node->GetItem()) : nullptr;
}

int vekIntStringMapCO::CompareKeys(const void* a, const void* b)
{
    const int first = static_cast<const vekIntStringPair*>(a)->GetKey();
    const int second = static_cast<const vekIntStringPair*>(b)->GetKey();
    return first < second ? -1 : (first > second ? 1 : 0);
}

void vekIntStringMapCO::DeletePair(void* item)
{
    delete static_cast<vekIntStringPair*>(item);
}
