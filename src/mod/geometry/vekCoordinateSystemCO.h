#pragma once
// A collection that owns the coordinate systems put into it: it deletes them when they are
// removed, when it is reset and when it is destroyed. Systems handed to Add must be
// allocated with new. The item array starts with 10 slots and grows by 10.

#include "vekContainer.h"

#include <cstdint>

class vekCoordinateSystem;
class vekString;

class vekCoordinateSystemCO : public vekContainer
{
public:
    // The option is kept for the callers that pass one; nothing reads it.
    explicit vekCoordinateSystemCO(int option = 0);
    vekCoordinateSystemCO(const vekCoordinateSystemCO&) = delete;
    vekCoordinateSystemCO& operator=(const vekCoordinateSystemCO&) = delete;
    // Deletes every held system.
    ~vekCoordinateSystemCO() override;

    // Takes ownership and appends; true.
    bool Add(vekCoordinateSystem* system);
    // The system at the index; the index is not checked.
    vekCoordinateSystem* GetAt(int index) const { return m_items[index]; }
    // The index lies inside the collection and its slot holds a system.
    bool HasItem(int index) const;
    // Deletes the system at the index; the later ones move down. Removing the last system
    // frees the item array. An index outside the collection does nothing.
    void RemoveAt(int index);
    // Removes the first system whose name equals the given one (ignoring case); false when
    // none does.
    bool Remove(const vekString& name);

    // Deletes every system and frees the item array.
    void Reset() override;
    // Ten more slots.
    void Expand() override;

protected:
    // The index of the first system named name (ignoring case), or -1.
    int IndexOf(const vekString& name) const;

private:
    vekCoordinateSystem** m_items = nullptr;
    int32_t m_option;

    // Deletes the systems, marks their slots released and frees the array.
    void DeleteAll();
};
