#pragma once
// An I++ property holding a text; its tree node (once added, when visible in tree) shows the value.

#include "vekIPPPropSimple.h"

class vekIPPPropString : public vekIPPPropSimple
{
public:
    // Named "PropString", commands mask 1, no database type.
    vekIPPPropString();
    vekIPPPropString(const vekString& name, const vekMask& dbType, int commandsMask);
    vekIPPPropString(const vekString& name, const vekString& value, const vekMask& dbType, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;
    vekString GetPropResponse() const override;

    const vekString& GetValue() const { return m_value; }
    // Also writes the value into the property's tree node.
    void SetValue(const vekString& value);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // A child element "Value".
    void WriteValuePart(vekDataSaver& writer) const override;
    void ReadValuePart(vekDataLoader& reader) override;

private:
    vekString m_value;
};
