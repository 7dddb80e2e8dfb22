#pragma once
// An I++ property holding a double; its tree node (once added) shows the value.

#include "vekIPPPropSimple.h"

class vekIPPPropDouble : public vekIPPPropSimple
{
public:
    // Named "PropDouble", commands mask 1, no database type.
    vekIPPPropDouble();
    vekIPPPropDouble(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropDouble(const vekString& name, double value, const vekMask& dbType, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;
    vekString GetPropResponse() const override;

    double GetValue() const { return m_value; }
    // Also writes the value into the property's tree node.
    void SetValue(double value);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // A child element "Value".
    void WriteValuePart(vekDataSaver& writer) const override;
    void ReadValuePart(vekDataLoader& reader) override;

private:
    double m_value = 0.0;
};
