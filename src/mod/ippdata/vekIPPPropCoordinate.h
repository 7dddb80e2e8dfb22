#pragma once
// An I++ property holding a coordinate. In a settings tree it is a branch with the children
// X, Y and Z, owned by the property; EnumProp lists it whole (mode 0) or as its three
// components (mode 1).

#include "vekCoordinate.h"
#include "vekIPPPropBase.h"

class vekIPPPropCoordinate : public vekIPPPropBase
{
public:
    // Named "PropCoordinate", commands mask 1, no database type, the origin.
    vekIPPPropCoordinate();
    vekIPPPropCoordinate(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropCoordinate(const vekString& name, const vekCoordinate& value, const vekMask& dbType, int commandsMask);

    // An "IPPProp" element with the children "X", "Y", "Z".
    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    void LoadFromConfig(const char*) override {}
    void SaveToConfig(const char*) override {}
    void ReadFromTree(vekTree*) override {}
    void LoadFromParameters(const vekParameterList&) override {}
    // When visible and without a node yet: a coordinate branch, kept.
    void AddToTree(vekTree* tree) override;
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;

    const vekCoordinate& GetValue() const { return m_value; }
    // Also writes X, Y and Z into the branch.
    void SetValue(const vekCoordinate& value);
    int GetListingMode() const { return m_listingMode; }
    void SetListingMode(int mode) { m_listingMode = mode; }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekCoordinate m_value;
    int m_listingMode = 0;
};
