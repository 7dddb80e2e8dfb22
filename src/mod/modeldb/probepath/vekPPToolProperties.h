/*
 * Stores four tool distances and offers each in two forms: as stored, where a negative number
 * means unset, and with a usable fallback in its place.
 */
#pragma once
// Tool settings: approach, retract, search and diameter (-1: not set). The OrDefault
// getters give the stored value when above 0, else 4, 4, 8 and 2.

#include "vekProbePathItem.h"

class vekPPToolProperties : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPToolProperties() = default;
    vekPPToolProperties(const vekPPToolProperties& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPToolProperties(*this); }

    double GetApproach() const { return m_approach; }
    void SetApproach(double value) { m_approach = value; }
    double GetApproachOrDefault() const { return OrDefault(m_approach, 4.0); }
    double GetRetract() const { return m_retract; }
    void SetRetract(double value) { m_retract = value; }
    double GetRetractOrDefault() const { return OrDefault(m_retract, 4.0); }
    double GetSearch() const { return m_search; }
    void SetSearch(double value) { m_search = value; }
    double GetSearchOrDefault() const { return OrDefault(m_search, 8.0); }
    double GetDiameter() const { return m_diameter; }
    void SetDiameter(double value) { m_diameter = value; }
    double GetDiameterOrDefault() const { return OrDefault(m_diameter, 2.0); }

private:
    // Any negative value reads as unset to the probe path writer, which skips it; zero is written.
    double m_approach = -1.0;
    double m_retract = -1.0;
    double m_search = -1.0;
    double m_diameter = -1.0;

    // Zero falls back as well: a stored search of 0 gives 8, while 3 gives 3. Callers that must
    // tell zero from unset need the plain getter.
    static double OrDefault(double value, double fallback) { return value > 0.0 ? value : fallback; }
};
