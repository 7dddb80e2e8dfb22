#pragma once
// A straight segment on a surface, as scanned along a line: start, end and current points,
// the normal of the plane that holds the segment (the plane vector), an optional signed
// width with a side, and the surface normal derived from them. It makes points along the
// segment at a fixed pitch. Not persistent.
//
// Surface normal: unit(direction x n) with n the plane vector (reversed when flipped),
// reversed once more on side 1. Derived values are answered by value.

#include "vekCoordinate.h"
#include "vekFeature.h"
#include "vekVPoint.h"
#include "vekVector.h"

#include <cstdint>

class vekVPointCO;

class vekLine : public vekFeature
{
public:
    // From (-50, 0, 0) to (50, 0, 0) in the plane with normal (0, 0, 1), no width.
    vekLine();
    // From start to end; plane vector (0, 0, 1), or (0, 1, 0) when the segment runs along Z.
    // The first option is false.
    vekLine(const vekCoordinate& start, const vekCoordinate& end);
    vekLine(const vekLine& other);
    vekLine& operator=(const vekLine& other);
    ~vekLine() override;

    // Width 0. False (values kept) when the direction or the plane vector has no length.
    bool SetFromPoints(const vekCoordinate& start, const vekCoordinate& end, const vekVPoint& currentAndPlane,
                       bool flip, int side);
    // Centred on the mid point along the unit direction; the width is stored negated. The
    // options are set.
    bool SetCentredNegative(const vekCoordinate& mid, const vekVector& direction, const vekVPoint& currentAndPlane,
                            double length, double widthValue, bool flip, int side, bool firstOption,
                            bool secondOption);
    // As SetCentredNegative with the width as given; the options stay.
    bool SetCentred(const vekCoordinate& mid, const vekVector& direction, const vekVPoint& currentAndPlane,
                    double length, double width, bool flip, int side);

    const vekCoordinate& GetStartPoint() const { return m_start; }
    void SetStartPoint(const vekCoordinate& point) { m_start = point; }
    const vekCoordinate& GetEndPoint() const { return m_end; }
    void SetEndPoint(const vekCoordinate& point) { m_end = point; }
    const vekCoordinate& GetCurrentPoint() const { return m_current; }
    void SetCurrentPoint(const vekCoordinate& point) { m_current = point; }
    const vekVector& GetPlaneVector() const { return m_planeVector; }
    // Stores the vector, then derives the side from the surface normal.
    void SetPlaneVector(const vekVector& vector);
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetNegatedWidth() const { return -m_width; }
    // width = -x, half width = -x / 2.
    void SetNegatedWidth(double x);
    double GetNegatedHalfWidth() const { return -m_halfWidth; }
    void SetNegatedHalfWidth(double x) { m_halfWidth = -x; }
    bool HasNoWidth() const;
    bool HasPositiveWidth() const { return m_width > 0.0; }
    bool HasNegativeWidth() const { return m_width < 0.0; }
    int GetSide() const { return m_side; }
    void SetSide(int side) { m_side = side; }
    bool IsSideNormal() const { return m_side != 1; }
    bool GetFlip() const { return m_flip; }
    // Stores the flag; a line without width also toggles its side, keeping its surface normal.
    void SetFlip(bool flip);
    bool GetFirstOption() const { return m_firstOption; }
    void SetFirstOption(bool option) { m_firstOption = option; }
    bool GetSecondOption() const { return m_secondOption; }
    void SetSecondOption(bool option) { m_secondOption = option; }

    vekCoordinate GetMidPoint() const;
    // Unit vector from start to end (the zero vector for a segment of no length).
    vekVector GetDirection() const;
    double GetLength() const { return m_start.Distance(m_end); }
    // The surface normal; a segment of no length answers the last one computed (initially
    // the zero vector).
    vekVector GetSurfaceNormal() const;
    // (current point, plane vector).
    vekVPoint GetCurrentVPoint() const;
    void SwapCurrentAndEnd();

    // Move the end points, keeping the other two of mid point, direction and length. The
    // direction is first made orthogonal to the plane vector.
    void SetMidPoint(const vekCoordinate& mid);
    void SetDirection(const vekVector& direction);
    void SetLength(double length);

    // Appends (start, surface normal) and (end, surface normal).
    void AddEndPoints(vekVPointCO& list) const;
    // Appends the start, then a point every pitch along the segment, then the end unless
    // the last step reached it or withoutEnd is set; every point with the surface normal.
    // A pitch that is not positive is refused (nothing appended, false). A count beyond the
    // int range is reported as a conversion error ("vekLine") and only the start and end are
    // appended (false): such a list could not be held.
    bool GeneratePoints(vekVPointCO& list, double pitch, bool withoutEnd) const;
    // Points scaled by the factor, the width too.
    void Scale(double factor);

private:
    bool m_flip = false;
    int32_t m_side = 0;
    bool m_firstOption = true;
    bool m_secondOption = true;
    vekCoordinate m_current;
    vekCoordinate m_start;
    vekCoordinate m_end;
    vekVector m_planeVector;
    double m_width = 0.0;
    double m_halfWidth = 0.0;
    mutable vekVector m_surfaceNormal;

    // Start and end at the mid point -/+ the unit direction x length / 2.
    void PlaceAbout(const vekCoordinate& mid, const vekVector& direction, double length);
    // Current point and plane vector from the point; true when the direction and the plane
    // vector are valid.
    bool TakePlane(const vekVPoint& currentAndPlane, bool flip, int side);
    void UpdateSide();
};
