#pragma once
// The collection of points with direction that features, measurements and fitting pass
// around. Points are stored by value in pages that never move, so a point's address stays
// valid while the collection lives. Reference counted: owners share one collection through
// vekVPointCOPTR, and the last Release deletes it. Index checks are the caller's.

#include "vekClassBase.h"
#include "vekRefCountedBase.h"
#include "vekTypedPagedCO.h"
#include "vekVPoint.h"

class vekCoordinate;
class vekDoubleArray;
class vekPointArray;

// Persistent as "vekVPointCO", holding its points as unnamed "vekVPoint" sections.
class vekVPointCO : public vekClassBase, public vekTypedPagedCO<vekVPoint>, public vekRefCountedBase
{
public:
    vekVPointCO();
    // pointsPerPage points to a page (at most 16384 bytes a page), the pages for that many
    // points made at once.
    explicit vekVPointCO(int pointsPerPage);
    vekVPointCO(const vekVPointCO& other);
    // Empties this collection, then adds every point of the other. The reference count
    // stays with the object.
    vekVPointCO& operator=(const vekVPointCO& other);
    void Assign(const vekVPointCO& other) { *this = other; }
    ~vekVPointCO() override;

    // Every point as a child object without a name.
    void Save(vekSessionSaver& saver) const override;
    // Appends the points of the child objects, in order, until no further child object can
    // be made; children of other classes are skipped.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    // A new collection with copies of the points; the caller owns it.
    vekVPointCO* Clone() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Appends a copy; true.
    virtual bool Add(const vekVPoint& point);
    vekVPoint& Get(int index);
    const vekVPoint& Get(int index) const;

    // Adds copies of the other's points after those held.
    void Append(const vekVPointCO& other);
    // Equal counts and equal points at every index.
    bool operator==(const vekVPointCO& other) const;
    bool operator!=(const vekVPointCO& other) const { return !(*this == other); }
    // The point ends up at index + 1; -1 (or less) inserts at the front, an index at or
    // beyond the last point appends.
    void InsertAfter(int index, const vekVPoint& point);
    // The later points move down one place; an index outside the collection does nothing.
    void RemoveAt(int index);
    void ReverseOrder();
    void ReverseVectors();
    // Moves every point onto the plane; answers the count.
    int ProjectOntoPlane(const vekVPoint& plane);
    // Widens the corners, axis by axis, to take in every point; the caller sets the
    // starting corners.
    void ExtendBounds(vekCoordinate& maximum, vekCoordinate& minimum) const;
    // Appends every point's coordinate.
    void AddPointsTo(vekPointArray& array) const;
    // The array becomes X, Y, Z, I, J, K of every point in turn; answers 6 x count.
    int Flatten(vekDoubleArray& array) const;
    // Multiplies X, Y and Z of every point (vectors unchanged).
    void Scale(double factor);
    // Shrink releases the points from a count on (a count not below the current one does
    // nothing); Reset releases every point, the pages stay for later additions.
};
