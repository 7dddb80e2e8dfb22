#pragma once
// An I++ property holding one double value; its tree node (once added) shows the value and is
// owned by the property.

#include "vekIPPPropBase.h"

class vekIPPPropDouble : public vekIPPPropBase
{
public:
    // Named "PropDouble", commands mask 1, no database type.
    vekIPPPropDouble();
    vekIPPPropDouble(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropDouble(const vekString& name, double value, const vekMask& dbType, int commandsMask);

    // An "IPPProp" element with a child "Value".
    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    // Nothing kept in configuration files or parameter lists, nothing read from the tree.
    void LoadFromConfig(const char*) override {}
    void SaveToConfig(const char*) override {}
    void ReadFromTree(vekTree*) override {}
    void LoadFromParameters(const vekParameterList&) override {}
    // Without a node yet: a value node named after the property, kept.
    void AddToTree(vekTree* tree) override;
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;
    vekString GetPropResponse() const override;

    double GetValue() const { return m_value; }
    // Also writes the value into the property's tree node.
    void SetValue(double value);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    double m_value = 0.0;
};
