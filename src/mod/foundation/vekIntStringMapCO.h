#pragma once
// Map from integer keys to texts, ordered by key, owning its pairs.

#include "vekSkipList.h"

#include <memory>

class vekIntStringPair;
class vekString;

class vekIntStringMapCO : public vekSkipList
{
public:
    vekIntStringMapCO();

    // Stores a copy of the text under the key, replacing any text held there.
    void SetAt(int key, const vekString& value);
    // The text stored under the key; an empty one is stored first when the key is absent.
    // Writing through the reference changes the stored text.
    vekString& Lookup(int key);
    bool Contains(int key) const;
    // Removes the key and its text; nothing when absent.
    void RemoveKey(int key);

private:
    // InsertAt of the pair; when that throws, the pair is deleted, not lost.
    vekSkipListNode* Add(std::unique_ptr<vekIntStringPair> pair, vekSkipListNode* const* path);
    // Pairs are ordered by key, compared as ints: never subtracted, so any two keys order correctly.
    static int32_t KeyOf(const void* item);
    static void DeletePair(void* item);
};
