#pragma once
// What the I++ properties of one plain value (integer, double, text, coordinate) share:
// nothing kept in configuration files or parameter lists, one node (or branch) in a
// settings tree that the property owns once added, an "IPPProp" element whose value part
// each kind writes, and an EnumProp line under the name or the rest of it after a filter.

#include "vekIPPPropBase.h"

class vekDataLoader;
class vekTreeData;
class vekTreeHelper;

class vekIPPPropSimple : public vekIPPPropBase
{
public:
    // The element with "name" and "type", then the kind's value part.
    void Save(vekSessionSaver& saver) const override;
    // "name", then the kind's value part, from the "IPPProp" element the reader stands on or,
    // for a property saved alone, from the one inside it; a missing part keeps the value.
    void Load(vekSessionLoader& loader) override;

    void LoadFromConfig(const char*) override {}
    void SaveToConfig(const char*) override {}
    void ReadFromTree(vekTree*) override {}
    void LoadFromParameters(const vekParameterList&) override {}
    // Without a node yet (and, for the kinds that ask so, when visible in tree): the kind's
    // node under the given node, editable, not saved with the tree, kept by the property.
    void AddToTree(vekTree* tree) override;
    // "\"name\",\"<kind word>\"" for the listed name.
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;

protected:
    vekIPPPropSimple(int propType, const vekString& name, int commandsMask, const vekMask& dbType, bool onlyWhenVisible,
                     const char* enumWord);

    virtual vekTree* AddNode(vekTreeHelper& helper) const = 0;
    virtual void WriteValuePart(vekDataSaver& writer) const = 0;
    virtual void ReadValuePart(vekDataLoader& reader) = 0;
    // The data of the property's node; null without one.
    vekTreeData* GetNodeData() const;

private:
    bool m_onlyWhenVisible;
    const char* m_enumWord;
};
