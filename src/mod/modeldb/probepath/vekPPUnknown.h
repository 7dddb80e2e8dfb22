#pragma once
// An element the reader did not know: keeps the element's name. Validate gives 4.

#include "vekProbePathItem.h"

class vekPPUnknown : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPUnknown() = default;
    vekPPUnknown(const vekPPUnknown& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPUnknown(*this); }
    int Validate() const override { return 4; }

    const vekString& GetElementName() const { return m_elementName; }
    void SetElementName(const vekString& name) { m_elementName = name; }

private:
    vekString m_elementName;
};
