#pragma once
// One line of a surface-profile scan request: start and end point, surface normal, the
// LS and NS values, the lead-in, the head orientation and the probe angle.

#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekVector.h"

class vekZADLineInfo : public vekBaseInfo
{
public:
    // Points and normal 0, values 0, orientation reset.
    vekZADLineInfo();
    vekZADLineInfo(const vekZADLineInfo& other);
    vekZADLineInfo& operator=(const vekZADLineInfo& other);
    ~vekZADLineInfo() override;

    const vekCoordinate& GetStartPoint() const { return m_startPoint; }
    void SetStartPoint(const vekCoordinate& point) { m_startPoint = point; }
    const vekCoordinate& GetEndPoint() const { return m_endPoint; }
    void SetEndPoint(const vekCoordinate& point) { m_endPoint = point; }
    const vekVector& GetSurfaceNormal() const { return m_surfaceNormal; }
    void SetSurfaceNormal(const vekVector& normal) { m_surfaceNormal = normal; }
    double GetLS() const { return m_ls; }
    void SetLS(double ls) { m_ls = ls; }
    int GetNS() const { return m_ns; }
    void SetNS(int ns) { m_ns = ns; }
    double GetLeadIn() const { return m_leadIn; }
    void SetLeadIn(double leadIn) { m_leadIn = leadIn; }
    const vekHeadOrientation& GetHeadOrientation() const { return m_headOrientation; }
    void SetHeadOrientation(const vekHeadOrientation& orientation) { m_headOrientation = orientation; }
    double GetProbeAngle() const { return m_probeAngle; }
    void SetProbeAngle(double angle) { m_probeAngle = angle; }

    // Whether surface-profile lines are logged: key Log of section ZADLogging of the
    // program's configuration file, false when absent.
    static bool IsLoggingOn();

private:
    vekCoordinate m_startPoint;
    vekCoordinate m_endPoint;
    vekVector m_surfaceNormal;
    double m_ls = 0.0;
    int m_ns = 0;
    double m_leadIn = 0.0;
    vekHeadOrientation m_headOrientation;
    double m_probeAngle = 0.0;
};
