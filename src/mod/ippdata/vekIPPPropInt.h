#pragma once
// An I++ property holding an integer; its tree node (once added) shows the value.

#include "vekIPPPropSimple.h"

class vekIPPPropInt : public vekIPPPropSimple
{
public:
    // Named "PropInt", commands mask 1, no database type.
    vekIPPPropInt();
    vekIPPPropInt(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropInt(const vekString& name, int value, const vekMask& dbType, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;
    vekString GetPropResponse() const override;

    int GetValue() const { return m_value; }
    // Also writes the value into the property's tree node.
    void SetValue(int value);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // A child element "Value".
    void WriteValuePart(vekDataSaver& writer) const override;
    void ReadValuePart(vekDataLoader& reader) override;

private:
    int m_value = 0;
};
