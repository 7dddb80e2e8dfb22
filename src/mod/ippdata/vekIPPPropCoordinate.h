#pragma once
// An I++ property holding a coordinate. In a settings tree it is a branch with the children
// X, Y and Z, owned by the property; EnumProp lists it whole (mode 0) or as its three
// components (mode 1).

#include "vekCoordinate.h"
#include "vekIPPPropSimple.h"

class vekIPPPropCoordinate : public vekIPPPropSimple
{
public:
    // Named "PropCoordinate", commands mask 1, no database type, the origin.
    vekIPPPropCoordinate();
    vekIPPPropCoordinate(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropCoordinate(const vekString& name, const vekCoordinate& value, const vekMask& dbType, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;

    const vekCoordinate& GetValue() const { return m_value; }
    // Also writes X, Y and Z into the branch.
    void SetValue(const vekCoordinate& value);
    int GetListingMode() const { return m_listingMode; }
    void SetListingMode(int mode) { m_listingMode = mode; }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    // A coordinate branch with the children X, Y, Z.
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // The children "X", "Y", "Z".
    void WriteValuePart(vekDataSaver& writer) const override;
    void ReadValuePart(vekDataLoader& reader) override;

private:
    vekCoordinate m_value;
    int m_listingMode = 0;
};
