/*
 * Holds plain values that callers set and read separately. Nothing here derives the transformed
 * point from the gauge point, so whoever changes one must set the other.
 */
#pragma once
// A point with direction together with its transformed copy, a lift value and a fixed
// flag.

#include "vekVPoint.h"

class vekGaugePoint
{
public:
    vekGaugePoint() = default;
    vekGaugePoint(const vekGaugePoint& other) = default;
    vekGaugePoint& operator=(const vekGaugePoint& other) = default;
    virtual ~vekGaugePoint();
    // Copies the four values held here, even when the source is a derived object.
    void Assign(const vekGaugePoint& other) { *this = other; }

    const vekVPoint& GetGaugeVPoint() const { return m_gaugeVPoint; }
    void SetGaugeVPoint(const vekVPoint& point) { m_gaugeVPoint = point; }
    const vekVPoint& GetTransformedVPoint() const { return m_transformedVPoint; }
    void SetTransformedVPoint(const vekVPoint& point) { m_transformedVPoint = point; }
    double GetGaugeLift() const { return m_gaugeLift; }
    void SetGaugeLift(double lift) { m_gaugeLift = lift; }
    bool IsFixed() const { return m_fixed; }
    void SetFixed(bool fixed) { m_fixed = fixed; }

private:
    vekVPoint m_gaugeVPoint;
    vekVPoint m_transformedVPoint;
    double m_gaugeLift = 0.0;
    bool m_fixed = false;
};
