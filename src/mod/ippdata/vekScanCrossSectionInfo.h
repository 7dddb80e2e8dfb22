#pragma once
// A cross-section scan request: the profile request of the base, the plane's vector, the
// positional and rotational tolerances (0 until set) and the section data.

#include "vekScanProfileInfo.h"
#include "vekSurfaceProfileDataCO.h"
#include "vekVector.h"

class vekScanCrossSectionInfo : public vekScanProfileInfo
{
public:
    vekScanCrossSectionInfo();
    ~vekScanCrossSectionInfo() override;

    const vekVector& GetPlaneIJK() const { return m_planeIJK; }
    void SetPlaneIJK(const vekVector& plane) { m_planeIJK = plane; }
    double GetPositionalTolerance() const { return m_positionalTolerance; }
    void SetPositionalTolerance(double tolerance) { m_positionalTolerance = tolerance; }
    double GetRotationalTolerance() const { return m_rotationalTolerance; }
    void SetRotationalTolerance(double tolerance) { m_rotationalTolerance = tolerance; }
    vekSurfaceProfileDataCO& GetData() { return m_data; }
    const vekSurfaceProfileDataCO& GetData() const { return m_data; }

private:
    vekVector m_planeIJK;
    double m_positionalTolerance = 0.0;
    double m_rotationalTolerance = 0.0;
    vekSurfaceProfileDataCO m_data;
};
