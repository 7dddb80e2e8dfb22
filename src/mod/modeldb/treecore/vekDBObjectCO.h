#pragma once
// A growable list of database objects that owns them (deletes them in Reset and when it goes)
// or only refers to them. Grows 0, 32, 64, ...

#include "vekContainer.h"

class vekCoordinate;
class vekDBObject;
class vekMask;

class vekDBObjectCO : public vekContainer
{
public:
    explicit vekDBObjectCO(bool referencesOnly);
    vekDBObjectCO(const vekDBObjectCO&) = delete;
    vekDBObjectCO& operator=(const vekDBObjectCO&) = delete;
    ~vekDBObjectCO() override;

    // Appends (null allowed); true.
    bool Add(vekDBObject* object);
    // The object at the index, or null outside the list.
    vekDBObject* GetAt(int index) const;
    bool IsSetAt(int index) const { return GetAt(index) != nullptr; }
    // Removes the first occurrence (not deleted); answers the new count.
    int Remove(const vekDBObject* object);
    // Objects whose type equals the mask exactly.
    int CountOfType(const vekMask& type) const;
    bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max) const;
    // An owning list deletes its objects; then the storage is freed.
    void Reset() override;
    void Expand() override;

private:
    vekDBObject** m_items = nullptr;
    bool m_referencesOnly;
};
