#pragma once
// Collection of texts in paged slots that never move: the address of an item stays
// valid until the item is removed.

#include "vekString.h"
#include "vekTypedPagedCO.h"

class vekStringCO : public vekTypedPagedCO<vekString>
{
public:
    vekStringCO();
    ~vekStringCO() override;

    // Appends a copy of the text; answers the stored item.
    vekString* Add(const vekString& text);
    // The item; null for an index outside the collection.
    vekString* GetAt(int index);
    const vekString* GetAt(int index) const;
    // Removes the item; later items move one place down. An invalid index changes nothing.
    void RemoveAt(int index);
    // Same count and pairwise equal items ignoring case.
    bool IsEqual(const vekStringCO& other) const;
    bool IsNotEqual(const vekStringCO& other) const { return !IsEqual(other); }
};
