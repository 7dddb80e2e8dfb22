#pragma once
// An I++ property holding a truth value in an inner property named "Act". It keeps its value
// in configuration files (key "Act" of its configuration section), in XML and in a boolean
// node of a settings tree that belongs to the tree.

#include "vekIPPPropSimple.h"
#include "vekProperty.h"

class vekDataLoader;

class vekIPPPropBool : public vekIPPPropSimple
{
public:
    // Named "PropBool", commands mask 1, no database type, false.
    vekIPPPropBool();
    // False; configuration section from the name, database type "IPPToolValue".
    vekIPPPropBool(const vekString& name, int commandsMask);
    vekIPPPropBool(const vekString& name, bool value, int commandsMask);

    const vekClassInfo* GetClassInfo() const override;

    // Key "Act" of the configuration section, "true" or "false"; a missing key gives false.
    void LoadFromConfig(const char* fileName) override;
    void SaveToConfig(const char* fileName) override;
    // The key "Act" in the named section.
    void SaveToConfig(const char* fileName, const char* section);
    // A boolean child named after the property, unless one exists; the tree owns it.
    void AddToTree(vekTree* tree) override;
    // From the child named after the property; a missing child gives false.
    void ReadFromTree(vekTree* tree) override;
    // "name(0)" or "name(1)".
    vekString GetPropResponse() const override;

    bool GetValue() const { return m_value.GetBool(); }
    void SetValue(bool value) { m_value.SetBool(value); }

    // A section named after the configuration section holding the "Act" element.
    void SaveValue(vekDataSaver& writer) const;
    // Reads the "Act" element of that section back; false when the section is missing.
    bool LoadValue(vekDataLoader& reader, const char* section);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

protected:
    vekTree* AddNode(vekTreeHelper& helper) const override;
    // The value as the property element "Act"; loading reads the same element back (so the
    // value survives a save and a load) and sets the configuration section from the name.
    void WriteValuePart(vekDataSaver& writer) const override;
    void ReadValuePart(vekDataLoader& reader) override;

private:
    vekProperty m_value;
};
