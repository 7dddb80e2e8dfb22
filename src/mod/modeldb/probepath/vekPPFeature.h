#pragma once
// A feature: a point with vector and free named attributes, listed in the order added.

#include "vekParameterList.h"
#include "vekProbePathItem.h"
#include "vekVPoint.h"

class vekPPFeature : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPFeature() = default;
    vekPPFeature(const vekPPFeature& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPFeature(*this); }

    const vekVPoint& GetVPoint() const { return m_vpoint; }
    void SetVPoint(const vekVPoint& vpoint) { m_vpoint = vpoint; }
    // Empty when there is no attribute of that name.
    vekString GetAttribute(const char* name) const { return m_attributes.GetValue(name); }
    // Adds the attribute or replaces the one of the same name.
    bool SetAttribute(const char* name, const vekString& value) { return m_attributes.SetValue(name, value); }
    int GetAttributeCount() const { return m_attributes.GetCount(); }
    vekString GetAttributeName(int index) const { return m_attributes.GetName(index); }
    vekString GetAttributeValue(int index) const { return m_attributes.GetValueAt(index); }

private:
    vekVPoint m_vpoint{vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0)};
    vekParameterList m_attributes;
};
