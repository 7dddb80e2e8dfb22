#pragma once
// Growable, persistent array of texts: the library's usual list of texts. Splits texts
// into items and joins items into a text; saved as one "String" section per item.
// Items share their text blocks with the texts they were copied from.

#include "vekClassBase.h"
#include "vekString.h"
#include "vekStringList.h"

#include <cstdint>

class vekStringArray : public vekClassBase, public vekStringList
{
public:
    // No storage until the first item.
    vekStringArray();
    vekStringArray(const vekStringArray& other);
    // Takes the other's storage; the other is left without storage.
    vekStringArray(vekStringArray&& other) noexcept;
    vekStringArray& operator=(const vekStringArray& other);
    vekStringArray& operator=(vekStringArray&& other) noexcept;

    // Writes each item in order as a "String" section through the saver's writer.
    void Save(vekSessionSaver& saver) const override;
    // Appends the text of every child of the current section, in order.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    ~vekStringArray() override;
    // Appends every item of the other array; true.
    virtual bool AddAll(const vekStringArray& other);
    // Below the count: the text is inserted at the index (later items move up) and the
    // answer is true. Otherwise (also for a negative index) the text is appended: false.
    virtual bool InsertAt(const vekString& text, int index);
    // Count 0; the storage stays.
    virtual void Clear();
    // False without items, for an index outside the storage (the capacity, not the count)
    // and for an empty item while empty items are not valid.
    virtual bool IsValidIndex(int index) const;

    bool Add(const vekString& text) override;
    // One process-wide empty text: an array keeps no pairs.
    const vekString& Lookup(const char* key) override;
    // Nothing: an array keeps no pairs.
    void Store(const char* key, const vekString& value) override;
    // A copy of the item; empty for an index outside the storage.
    vekString GetString(int index) const override;
    int Find(const char* text) const override;
    // Frees the storage; count and capacity 0.
    void RemoveAll() override;
    void Remove(const char* text) override;
    int GetCount() const override { return m_count; }
    bool HasItems() const override { return m_count != 0; }
    // Fresh copies of the other list's items; assigning the array to itself changes nothing.
    void Assign(const vekStringList& other) override;
    // Capacity 32 at first, then doubled; the items keep their order.
    void Grow() override;

    // Frees the own storage, takes the other's empty-items flag and copies its items.
    void CopyFrom(const vekStringArray& other);
    // The item at the index; with grow, "Empty" texts are appended first until the index
    // exists. Null for an index outside the storage.
    vekString* ItemAt(int index, bool grow = false);
    // The item at the index; null for an index outside the storage.
    vekString* operator[](int index);
    const vekString* operator[](int index) const;
    // Replaces the item; an index outside the storage changes nothing.
    void SetItem(int index, const vekString& text);
    // Lets IsValidIndex accept empty items (the lines of a file may be empty).
    void AllowEmptyItems(bool allow = true) { m_emptyItemsValid = allow; }
    // Removes the item: later items move down. An index outside the items changes nothing.
    void RemoveAt(int index);
    // A copy of the item, then RemoveAt; empty for an index outside the items.
    vekString TakeAt(int index);
    // Replaces the items by the tokens of the text (see vekStringTokenIT for the flags).
    void Tokenise(const char* text, const char* delimiters, int flags = 0);
    // The items with the separator between them; empty without items.
    void Join(vekString& out, const char* separator) const;
    // Appends pieces of n characters (the last may be shorter); true when there were two
    // or more. Otherwise a non-empty text is appended whole and the answer is false.
    bool SplitEvery(const vekString& text, int n);
    // Sorts the items ignoring the case of ASCII letters.
    void Sort();
    // Binary search of sorted items with the same comparison; the index or -1.
    int FindSorted(const char* text) const;
    // Same count and pairwise equal items ignoring case.
    bool IsEqual(const vekStringList& other) const;
    bool IsNotEqual(const vekStringList& other) const { return !IsEqual(other); }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekString* m_items = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    bool m_emptyItemsValid = false;

    bool IsInStorage(int index) const { return m_items && index >= 0 && index < m_capacity; }
    void FreeStorage();
};
