#pragma once
// One tip of a probe's stylus: the tip centre with the stylus direction, a secondary vector,
// the stylus length, the tip radius, whether it is a disc stylus and how deep the disc is,
// a colour, a name and whether the tip belongs to a connector. Every constructor gives every
// field a value (length 0).
#include "vekColor.h"
#include "vekFeature.h"
#include "vekString.h"
#include "vekVPoint.h"
#include "vekVector.h"

class vekSensorTip : public vekFeature
{
public:
    // Point (0, 0, 0) with a zero vector, tip radius 10.
    vekSensorTip();
    vekSensorTip(const vekVPoint& position, double tipRadius);
    vekSensorTip(const vekSensorTip& other) = default;
    // Every field, the name included.
    vekSensorTip& operator=(const vekSensorTip& other) = default;
    ~vekSensorTip() override;

    void SetPosition(const vekCoordinate& position) { m_vpoint.GetPointRef() = position; }
    const vekCoordinate& GetPosition() const { return m_vpoint.GetPoint(); }
    void SetDirection(const vekVector& direction) { m_vpoint.GetVectorRef() = direction; }
    const vekVector& GetDirection() const { return m_vpoint.GetVector(); }
    const vekVPoint& GetVPoint() const { return m_vpoint; }
    void SetSecondaryVector(const vekVector& vector) { m_secondaryVector = vector; }
    const vekVector& GetSecondaryVector() const { return m_secondaryVector; }
    void SetLength(double length) { m_length = length; }
    double GetLength() const { return m_length; }
    void SetTipRadius(double radius) { m_tipRadius = radius; }
    double GetTipRadius() const { return m_tipRadius; }
    // Marks the tip as a connector's.
    void SetConnector() { m_connector = true; }
    bool IsConnector() const { return m_connector; }
    void SetDisc(bool disc) { m_disc = disc; }
    bool IsDisc() const { return m_disc; }
    // The depth alone; the disc flag is set only by SetDisc.
    void SetDiscDepth(double depth) { m_discDepth = depth; }
    double GetDiscDepth() const { return m_discDepth; }
    void SetColour(const vekColor& colour) { m_colour = colour; }
    const vekColor& GetColour() const { return m_colour; }
    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetName() const { return m_name; }

    // Copies every field but the name.
    void Copy(const vekSensorTip& source);
    // Same position and direction, tip radii within 1e-9, same connector flag, colour and
    // disc flag, exactly the same disc depth and secondary vectors within 1e-9 per component.
    // Name and length are not compared.
    bool Equals(const vekSensorTip& other) const;

private:
    vekVPoint m_vpoint;
    vekVector m_secondaryVector;
    double m_length = 0.0;
    double m_tipRadius = 10.0;
    bool m_connector = false;
    bool m_disc = false;
    double m_discDepth = 0.0;
    vekColor m_colour;
    vekString m_name;
};
