#pragma once
// A scan inside a cylinder: the scan type (2 ends on a sphere, 3 on a plane), the cylinder
// (a point on its axis and the axis direction), start point and vector, the point that
// gives the direction of travel, the step, the count, the end vector, the speed, and the
// end sphere or end plane.

#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekVPoint.h"
#include "vekVector.h"

class vekScanInCylInfo : public vekBaseInfo
{
public:
    enum
    {
        END_ON_SPHERE = 2,
        END_ON_PLANE = 3
    };

    // Scan type 2, speed 1, points, vectors and values 0.
    vekScanInCylInfo();
    vekScanInCylInfo(const vekScanInCylInfo& other);
    vekScanInCylInfo& operator=(const vekScanInCylInfo& other);
    ~vekScanInCylInfo() override;

    int GetScanType() const { return m_scanType; }
    void SetScanType(int type) { m_scanType = type; }
    const vekVPoint& GetCylinder() const { return m_cylinder; }
    void SetCylinder(const vekVPoint& cylinder) { m_cylinder = cylinder; }
    const vekCoordinate& GetStartPoint() const { return m_startPoint; }
    void SetStartPoint(const vekCoordinate& point) { m_startPoint = point; }
    const vekVector& GetStartVector() const { return m_startVector; }
    void SetStartVector(const vekVector& vector) { m_startVector = vector; }
    const vekCoordinate& GetDirectionPoint() const { return m_directionPoint; }
    void SetDirectionPoint(const vekCoordinate& point) { m_directionPoint = point; }
    double GetStepW() const { return m_stepW; }
    void SetStepW(double step) { m_stepW = step; }
    int GetN() const { return m_n; }
    void SetN(int n) { m_n = n; }
    const vekVector& GetEndVector() const { return m_endVector; }
    void SetEndVector(const vekVector& vector) { m_endVector = vector; }
    int GetScanSpeed() const { return m_scanSpeed; }
    void SetScanSpeed(int speed) { m_scanSpeed = speed; }
    const vekCoordinate& GetEndSphereCentre() const { return m_endSphereCentre; }
    void SetEndSphereCentre(const vekCoordinate& centre) { m_endSphereCentre = centre; }
    double GetEndSphereDiameter() const { return m_endSphereDiameter; }
    void SetEndSphereDiameter(double diameter) { m_endSphereDiameter = diameter; }
    const vekVPoint& GetEndPlane() const { return m_endPlane; }
    void SetEndPlane(const vekVPoint& plane) { m_endPlane = plane; }

    // The sphere's centre for type 2, the plane's point for type 3, else the origin.
    vekCoordinate GetEndPoint() const;
    // Seen along the cylinder axis, the turn from the start point to the direction point is
    // clockwise (negative about the axis); false when it is positive or none.
    bool IsClockwise() const;

private:
    int m_scanType = END_ON_SPHERE;
    vekVPoint m_cylinder;
    vekCoordinate m_startPoint;
    vekVector m_startVector;
    vekCoordinate m_directionPoint;
    double m_stepW = 0.0;
    int m_n = 0;
    vekVector m_endVector;
    int m_scanSpeed = 1;
    vekCoordinate m_endSphereCentre;
    double m_endSphereDiameter = 0.0;
    vekVPoint m_endPlane;
};
