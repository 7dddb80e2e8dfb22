#pragma once
// A two-dimensional scan request: start point and normals, a point giving the scan
// direction, end point and normals, point pitch, passes, gate width, speed, closed flag and
// end type. Every field has a defined value after construction (points and vectors zero,
// plain values 0 or false).

#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekVector.h"

class vek2DScanInfo : public vekBaseInfo
{
public:
    vek2DScanInfo();
    vek2DScanInfo(const vek2DScanInfo& other);
    vek2DScanInfo& operator=(const vek2DScanInfo& other);
    ~vek2DScanInfo() override;

    vekCoordinate& GetStartPoint() { return m_startPoint; }
    const vekCoordinate& GetStartPoint() const { return m_startPoint; }
    vekVector& GetStartSurfaceNormal() { return m_startSurfaceNormal; }
    const vekVector& GetStartSurfaceNormal() const { return m_startSurfaceNormal; }
    vekVector& GetScanPlaneNormal() { return m_scanPlaneNormal; }
    const vekVector& GetScanPlaneNormal() const { return m_scanPlaneNormal; }
    vekCoordinate& GetDirectionPoint() { return m_directionPoint; }
    const vekCoordinate& GetDirectionPoint() const { return m_directionPoint; }
    vekCoordinate& GetEndPoint() { return m_endPoint; }
    const vekCoordinate& GetEndPoint() const { return m_endPoint; }
    vekVector& GetEndPlaneNormal() { return m_endPlaneNormal; }
    const vekVector& GetEndPlaneNormal() const { return m_endPlaneNormal; }
    vekVector& GetEndSurfaceNormal() { return m_endSurfaceNormal; }
    const vekVector& GetEndSurfaceNormal() const { return m_endSurfaceNormal; }

    double GetPointPitch() const { return m_pointPitch; }
    void SetPointPitch(double pitch) { m_pointPitch = pitch; }
    int GetNoOfPasses() const { return m_noOfPasses; }
    void SetNoOfPasses(int passes) { m_noOfPasses = passes; }
    double GetGateWidth() const { return m_gateWidth; }
    void SetGateWidth(double width) { m_gateWidth = width; }
    int GetScanSpeed() const { return m_scanSpeed; }
    void SetScanSpeed(int speed) { m_scanSpeed = speed; }
    bool GetIsClosed() const { return m_isClosed; }
    void SetIsClosed(bool closed) { m_isClosed = closed; }
    int GetScanEndType() const { return m_scanEndType; }
    void SetScanEndType(int type) { m_scanEndType = type; }

    // The start surface normal reversed.
    vekVector GetStartAttack() const;
    // Unit vector from the start point to the direction point; zero when they coincide.
    vekVector GetScanDirection() const;

    // Points, vectors, pitch and gate width within 1e-9 and the other values equal; the
    // tag and the error are not compared.
    bool operator==(const vek2DScanInfo& other) const;
    bool operator!=(const vek2DScanInfo& other) const { return !(*this == other); }

private:
    vekCoordinate m_startPoint;
    vekVector m_startSurfaceNormal;
    vekVector m_scanPlaneNormal;
    vekCoordinate m_directionPoint;
    vekCoordinate m_endPoint;
    vekVector m_endPlaneNormal;
    vekVector m_endSurfaceNormal;
    double m_pointPitch = 0.0;
    int32_t m_noOfPasses = 0;
    double m_gateWidth = 0.0;
    int32_t m_scanSpeed = 0;
    bool m_isClosed = false;
    int32_t m_scanEndType = 0;
};
