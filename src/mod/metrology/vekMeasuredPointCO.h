#pragma once
// The owning collection of measured points: each item is a pointer holding one reference,
// so a point lives while some collection or smart pointer keeps it. Points added by copy
// are the collection's own; the caller keeps its original.

#include "vekClassBase.h"
#include "vekCountedPointerCO.h"
#include "vekMeasuredPoint.h"

class vekVPointCO;

// Persistent as "vekMeasuredPointCO", holding its points as unnamed "vekMeasuredPoint"
// sections.
class vekMeasuredPointCO : public vekClassBase, public vekCountedPointerCO<vekMeasuredPoint>
{
public:
    vekMeasuredPointCO();
    // Copies of the other's points.
    vekMeasuredPointCO(const vekMeasuredPointCO& other);
    // A point for each point with direction: touch = its point, approach the tip radius
    // along its vector (see vekMeasuredPoint).
    vekMeasuredPointCO(const vekVPointCO& points, double tipRadius);
    vekMeasuredPointCO& operator=(const vekMeasuredPointCO& other);
    ~vekMeasuredPointCO() override;

    // Every point as a child section without a name.
    void Save(vekSessionSaver& saver) const override;
    // Appends copies of the child objects, in order, until no further one can be made;
    // children that are not measured points are skipped.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // GetAt, Append (shared ownership), RemoveAt, Shrink and Reset are the counted
    // pointer collection's.
    vekMeasuredPoint* GetPointAt(int index) const { return GetAt(index); }
    // Appends a new copy of the point; true.
    bool AddCopy(const vekMeasuredPoint& point);
    // Copies of every point of the other, in order (the other may be this collection).
    void AddCopies(const vekMeasuredPointCO& other);
    // Reset, then copies of the other's points.
    void SetFrom(const vekMeasuredPointCO& other);
    // For each point with direction: touch = its point moved the tip radius along its
    // vector, approach one tip radius further (1 for a radius within 1e-9 of 0). True.
    bool AddFromVPoints(const vekVPointCO& points, double tipRadius, double rotaryW);
    // Same count and equal points (vekMeasuredPoint::IsEqual) in order.
    bool IsEqual(const vekMeasuredPointCO& other) const;
    // Empties the list, then adds (touch point, attack vector) of every point.
    void GetVPoints(vekVPointCO& points) const;
    // Turns the surface normal of every point but the last orthogonal to the step to the
    // next touch point, within the plane of both; steps of no length and normals along the
    // step are left.
    void CorrectSurfaceNormals();
    // Appends "X Y Z" of every touch point ("%.4lf %.4lf %.4lf\r\n") to the file, created
    // when missing. False, reported through the error manager, when the file cannot be
    // opened or written.
    bool WriteTouchPoints(const char* fileName) const;
};
