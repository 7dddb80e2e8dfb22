#pragma once
// A growable array of coordinates, used as a point list or as an open or closed polyline.
// Points are stored inline; adding is amortised constant time (the capacity doubles, the
// first growth gives 64). Index checks are the caller's: an index must lie below GetCount.

#include "vekCoordinate.h"

#include <cstdint>

class vekString;
class vekVector;

class vekPointArray
{
public:
    // No storage.
    vekPointArray();
    // Room for capacity default coordinates, count 0 (no storage for a capacity below 1).
    explicit vekPointArray(int capacity);
    // The other's points; the capacity is the other's count (no storage when it is 0).
    vekPointArray(const vekPointArray& other);
    // Copy: RemoveAll, then the other's points added in order.
    vekPointArray& operator=(const vekPointArray& other);
    ~vekPointArray();

    void Copy(const vekPointArray& other);
    // Appends a copy of the point (W included), growing when full.
    void Add(const vekCoordinate& point);
    vekCoordinate* GetAt(int index) { return m_elements + index; }
    const vekCoordinate* GetAt(int index) const { return m_elements + index; }
    vekCoordinate& ElementAt(int index) { return m_elements[index]; }
    void SetAt(int index, const vekCoordinate& point) { m_elements[index] = point; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // Count 0; the storage stays for later additions.
    void RemoveAll() { m_count = 0; }

    // Sum of the distances between consecutive points, plus last to first when closed;
    // 0 for fewer than two points.
    double GetLength(bool closed) const;
    // The mean point (W = 1); false, output unchanged, for an empty array.
    bool GetCentroid(vekCoordinate& centroid) const;
    // The corners of the box around the points; false, outputs unchanged, for fewer than
    // three points.
    bool GetBounds(vekCoordinate& high, vekCoordinate& low) const;
    // One line per point: "X Y Z\r\n", X with 8 decimals, Y and Z with 6. False, nothing
    // written, when the file cannot be opened for writing.
    bool WriteToFile(const vekString& path) const;

    // OffsetCurve with window 15, distance 0.1 and the normal (0, 0, 1).
    void MakeOffsetCurve(vekPointArray& out) const;
    // Appends to out one point per point, moved by distance along the unit normal x (mean
    // direction of travel over the window), smoothed with the previous point's offset
    // direction. With the normal (0, 0, 1) the points move to the left of the travel.
    void OffsetCurve(int window, double distance, const vekVector& normal, vekPointArray& out) const;

    // Walks along the polyline. restart puts the walk on the first point (index 1 = the
    // next vertex) and answers it; false for fewer than two points. Otherwise the position
    // moves by step (a negative step counts as 0) along the polyline, over vertices as
    // needed; answers the new position and the index of the vertex it is heading for.
    // False, index 0, when the end is passed or no walk was started. Each array keeps its
    // own walk.
    bool GetNextPoint(bool restart, double step, int& index, vekCoordinate& point);
    // Appends to out points at equal arc-length steps along the open polyline, from the
    // first point to the last; the last step is taken as reaching the end when the arc
    // length left is within 0.01 of the step. A step that is not positive gives the first
    // and the last point only.
    void Resample(double step, vekPointArray& out) const;
    // Resample into n points (step = open length / (n - 1)); n = 1 gives the first point,
    // n below 1 nothing.
    void ResampleCount(int n, vekPointArray& out) const;

private:
    vekCoordinate* m_elements = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    // The walk of GetNextPoint: where it stands and the vertex it heads for (0: no walk).
    vekCoordinate m_walkPosition;
    int32_t m_walkIndex = 0;

    // Capacity 64 when 0, else twice; the points in use are copied over.
    void Grow();
};
