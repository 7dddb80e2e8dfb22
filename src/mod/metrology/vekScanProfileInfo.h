#pragma once
// Base of the cross-section scan request: the requested surface profile with its tokens,
// a text, the first surface point, a vector, a coordinate system, a closed flag, three
// values and a range. Every field has a defined value after construction.

#include "vekBaseInfo.h"
#include "vekCoordinateSystem.h"
#include "vekRange.h"
#include "vekSurfaceProfileCO.h"
#include "vekTokenCO.h"
#include "vekVector.h"

class vekScanProfileInfo : public vekBaseInfo
{
public:
    // Empty profile, tokens and text; start point 0, not closed, values 0, range (0, 0).
    vekScanProfileInfo();
    vekScanProfileInfo(const vekScanProfileInfo&) = delete;
    vekScanProfileInfo& operator=(const vekScanProfileInfo&) = delete;
    ~vekScanProfileInfo() override;

    vekSurfaceProfileCO& GetSurfaceProfile() { return m_surfaceProfile; }
    const vekSurfaceProfileCO& GetSurfaceProfile() const { return m_surfaceProfile; }
    vekTokenCO& GetTokens() { return m_tokens; }
    const vekTokenCO& GetTokens() const { return m_tokens; }
    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text) { m_text = text; }
    const vekVector& GetVector() const { return m_vector; }
    void SetVector(const vekVector& vector) { m_vector = vector; }
    const vekCoordinateSystem& GetCoordinateSystem() const { return m_coordinateSystem; }
    void SetCoordinateSystem(const vekCoordinateSystem& system) { m_coordinateSystem = system; }
    const vekRange& GetRange() const { return m_range; }
    void SetRange(const vekRange& range) { m_range = range; }

    int GetSurfaceStartPoint() const { return m_surfaceStartPoint; }
    void SetSurfaceStartPoint(int index) { m_surfaceStartPoint = index; }
    bool IsClosed() const { return m_isClosed; }
    void SetIsClosed(bool closed) { m_isClosed = closed; }
    double GetValue1() const { return m_value1; }
    void SetValue1(double value) { m_value1 = value; }
    double GetValue2() const { return m_value2; }
    void SetValue2(double value) { m_value2 = value; }
    double GetValue3() const { return m_value3; }
    void SetValue3(double value) { m_value3 = value; }

private:
    vekSurfaceProfileCO m_surfaceProfile;
    vekTokenCO m_tokens;
    vekString m_text;
    int32_t m_surfaceStartPoint = 0;
    vekVector m_vector;
    vekCoordinateSystem m_coordinateSystem;
    bool m_isClosed = false;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    double m_value3 = 0.0;
    vekRange m_range{0.0, 0.0};
};
