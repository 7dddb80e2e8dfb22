#pragma once
// Map from key texts to value texts, ordered by key ignoring the case of ASCII letters;
// keys equal ignoring case are one key. Owns its pairs.

#include "vekSkipList.h"

class vekString;
class vekStringPair;

class vekStringMapCO : public vekSkipList
{
public:
    vekStringMapCO();

    // Inserts a new pair in key order; a pair with an equal key is deleted and replaced.
    void Add(const vekString& key, const vekString& value);
    // Deletes the pair with an equal key; nothing when absent.
    void Remove(const char* key);
    bool Contains(const char* key) const;
    // The value stored under the key; a pair with an empty value is inserted first when
    // the key is absent. Writing through the reference changes the stored value.
    vekString& Value(const char* key);
    // The pair with an equal key, or null.
    vekStringPair* FindPair(const char* key) const;

private:
    static int CompareKeys(const void* a, const void* b);
    static void DeletePair(void* item);
};
