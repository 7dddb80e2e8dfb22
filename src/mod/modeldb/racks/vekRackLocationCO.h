#pragma once
// The ports of a rack, owned: locations handed to Add must be made with new; the collection
// deletes them when they are removed, on Reset and Assign, and when it is destroyed. The
// array grows by 10 slots at a time. A copy holds copies of the locations.

#include "vekContainer.h"

#include <cstdint>

class vekRackLocation;
class vekString;

class vekRackLocationCO : public vekContainer
{
public:
    // An empty collection without an array; the mode is kept and copied only.
    explicit vekRackLocationCO(int32_t mode = 0);
    // The source's mode and copies of its locations.
    vekRackLocationCO(const vekRackLocationCO& other);
    vekRackLocationCO& operator=(const vekRackLocationCO& other);
    ~vekRackLocationCO() override;

    // Takes ownership and appends. True.
    bool Add(vekRackLocation* location);
    // The location at the index, or null outside the collection.
    vekRackLocation* GetAt(int index) const;
    // True when the index names a location.
    bool HasLocation(int index) const;
    // Deletes the location at the index; later ones move down. The last one removed frees
    // the array (maximum size 0). An index outside the collection changes nothing.
    void RemoveAt(int index);
    // Removes the first location whose description equals the text (case ignored); false
    // when none does.
    bool RemoveByDescription(const vekString& description);
    // The first location whose component list holds an entry of that name (case ignored);
    // with firstOnly only entry 0 of each list is compared. Null when none does.
    vekRackLocation* FindByComponent(const vekString& name, bool firstOnly) const;
    // Deletes every location and frees the array.
    void Reset() override;
    // Reset, then copies of the source's locations with its count and maximum size.
    void Assign(const vekRackLocationCO& other);
    // 10 more slots.
    void Expand() override;

    int32_t GetMode() const { return m_mode; }

private:
    vekRackLocation** m_items = nullptr;
    int32_t m_mode;
};
