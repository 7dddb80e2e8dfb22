#pragma once
// Any ordered list of texts: the interface through which operations accept lists of
// texts whatever their store. Look-ups compare texts ignoring the case of ASCII letters.

class vekString;

class vekStringList
{
public:
    vekStringList() = default;
    vekStringList(const vekStringList&) = default;
    vekStringList& operator=(const vekStringList&) = default;

    // Appends a copy of the text; true when added.
    virtual bool Add(const vekString& text) = 0;
    // The value stored under the key by lists that keep pairs.
    virtual const vekString& Lookup(const char* key) = 0;
    virtual void Store(const char* key, const vekString& value) = 0;
    // A copy of the item at the index.
    virtual vekString GetString(int index) const = 0;
    // Index of the first item equal to the text ignoring case; -1 when none.
    virtual int Find(const char* text) const = 0;
    virtual void RemoveAll() = 0;
    // Removes the first item equal to the text; nothing in the interface.
    virtual void Remove(const char* text);
    virtual int GetCount() const = 0;
    virtual bool HasItems() const = 0;
    // Replaces the items by copies of the other list's; nothing in the interface.
    virtual void Assign(const vekStringList& other);
    virtual ~vekStringList();
    // Makes room for more items.
    virtual void Grow() = 0;

    bool Contains(const char* text) const { return Find(text) != -1; }
};
