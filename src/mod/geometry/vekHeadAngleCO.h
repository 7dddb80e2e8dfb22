#pragma once
// A set of head angles without duplicates (equal within 1e-9 in A, B and C; calibrations
// are not compared), held by value in one contiguous array that grows by 32. Each element
// keeps its own copy of the calibration state it was added with.
//
// Persistent as "vekHeadAngleCO": the head angles are written as unnamed child objects.

#include "vekClassBase.h"
#include "vekContainer.h"
#include "vekHeadAngle.h"

class vekHeadAngleCO : public vekClassBase, public vekContainer
{
public:
    // Empty, with no array.
    vekHeadAngleCO();
    // As Assign.
    vekHeadAngleCO(const vekHeadAngleCO& other);
    vekHeadAngleCO& operator=(const vekHeadAngleCO& other);
    ~vekHeadAngleCO() override;

    // Every head angle as an unnamed child object.
    void Save(vekSessionSaver& saver) const override;
    // Adds the head angles of the child objects (duplicates dropped) to those held.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Grows the array by 32 default head angles, keeping the held ones.
    void Expand() override;

    // Appends a copy (by assignment) and answers its index; -1, nothing added, when an
    // equal head angle is already held.
    int Add(const vekHeadAngle& headAngle);
    // Index of the first equal head angle; -1 when none.
    int Find(const vekHeadAngle& headAngle) const;
    bool Contains(const vekHeadAngle& headAngle) const { return Find(headAngle) >= 0; }
    // Removes the first equal head angle and answers true. When none is held, nothing is
    // removed and the answer is false with mustExist set, true without it.
    bool Remove(const vekHeadAngle& headAngle, bool mustExist);
    // Later head angles move down one place; an index outside the collection removes nothing.
    void RemoveAt(int index);
    // The head angle at the index, which must lie inside the collection (not checked).
    vekHeadAngle& GetAt(int index) { return m_items[index]; }
    const vekHeadAngle& GetAt(int index) const { return m_items[index]; }

    // Empties the collection, then adds every head angle of the other (duplicates dropped).
    void Assign(const vekHeadAngleCO& other);
    // Becomes an exact copy: the other's count, size and every element, duplicates included.
    void CopyExact(const vekHeadAngleCO& other);

private:
    vekHeadAngle* m_items = nullptr;

    // Deletes the array; count and size 0.
    void Release();
};
