#pragma once
// The I++ property with a current value and its limits and default: the four values Act,
// Min, Max and Def (doubles unless constructed otherwise; booleans, integers and texts are
// allowed). Clients see it as the property itself and, when asked for all, as its four
// parts. SetAct, SetMin, SetMax and SetDef keep Act and Def within [Min, Max]; values read
// from a configuration file or from XML are held to the same limits.

#include "vekIPPPropBase.h"
#include "vekPropertyCO.h"

class vekDataLoader;
class vekProperty;
class vekTreeHelper;
class vekValueFormat;

class vekIPPPropStandard : public vekIPPPropBase
{
public:
    // Named "Prop", commands mask 1, four doubles 0; no configuration section or database type.
    vekIPPPropStandard();
    // Four doubles 0.
    vekIPPPropStandard(const vekString& name, int commandsMask);
    // Act starts as a copy of Def.
    vekIPPPropStandard(const vekString& name, const vekProperty& min, const vekProperty& max, const vekProperty& def,
                       int commandsMask);

    // An "IPPProp" element with "type", "name" and "mask", then Min, Max and Def as property
    // elements. Load reads them back (Act := Def) and holds Act and Def within the limits,
    // from the element a collection hands over or, saved alone, from the one inside.
    void Save(vekSessionSaver& saver) const override;
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    // Each value from the key of its name (Act from "Def") in the configuration section;
    // a missing key keeps the value. Act and Def are then held within the limits.
    void LoadFromConfig(const char* fileName) override;
    // Min, Max and Def (not Act) into the configuration section.
    void SaveToConfig(const char* fileName) override;
    // Min, Max and Def into the named section under the keys name + value name.
    void SaveToConfig(const char* fileName, const char* section);
    // A branch named after the leaf of the name (under the node named by the part before a
    // "." when there is one) with a value node per value; existing nodes are updated.
    void AddToTree(vekTree* tree) override;
    // Each value from the node of its name in the property's branch.
    void ReadFromTree(vekTree* tree) override;
    // Each value from the parameter configuration section + value name (Act from "Def").
    void LoadFromParameters(const vekParameterList& parameters) override;
    void EnumProp(const vekString& filter, vekStringArray& lines, bool all) override;
    // SetMin, SetMax, SetDef with the parameters "Min", "Max", "Def" present, then AddToTree.
    void UpdateFromParameters(const vekParameterList& parameters, vekTree* tree) override;
    // True when the value lies in [Min, Max] (ends included); otherwise it is moved to the
    // nearer limit and the answer is false. Values that are not numbers give true.
    virtual bool Clamp(vekProperty& property) const;
    // The named value ("Act", "Min", "Max", "Def") by the format; "#type-error#" when it
    // cannot be formatted; false for another name.
    virtual bool GetValueText(vekString& text, const char* valueName, const vekValueFormat& format) const;

    // The new value clamped into Act; the tree's Act node of the property is updated.
    void SetAct(vekTree* tree, const vekProperty& property);
    // Stores Min, holds Act and Def within the limits; the tree's Min node is updated.
    void SetMin(vekTree* tree, const vekProperty& property);
    // Stores Max, holds Min, Act and Def within the limits, refreshes the tree's branch.
    void SetMax(vekTree* tree, const vekProperty& property);
    // Stores Def held within the limits; the tree's Def node is updated.
    void SetDef(vekTree* tree, const vekProperty& property);
    // When the node has the children Max, Min, Act and Def: Min, Def and Act held within
    // [Min, Max] and all four written back.
    void ClampBranchValues(vekTree* node) const;

    // The four values Act, Min, Max, Def in that order.
    vekPropertyCO& GetValues() { return m_values; }
    const vekPropertyCO& GetValues() const { return m_values; }
    // The name the tests use for GetValues.
    vekPropertyCO& GetProperties() { return m_values; }
    // The name the tests use for LoadFromParameters.
    void UpdateFromParameterList(const vekParameterList& parameters) { LoadFromParameters(parameters); }
    bool IsActEditable() const { return m_actEditable; }
    void SetActEditable(bool editable) { m_actEditable = editable; }
    int GetBranchDataMask() const { return m_branchDataMask; }
    void SetBranchDataMask(int mask) { m_branchDataMask = mask; }

    // A section named after the configuration section holding Min, Max, Def and Act.
    void SaveValue(vekDataSaver& writer) const;
    // Min, Max and Def back from that section, Act := Def, held within the limits; false
    // when the section is missing.
    bool LoadValue(vekDataLoader& reader, const char* section);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Indexes of the four values.
    enum
    {
        ACT = 0,
        MIN = 1,
        MAX = 2,
        DEF = 3
    };

protected:
    vekProperty& Value(int index) { return *m_values.GetAt(index); }
    const vekProperty& Value(int index) const { return *m_values.GetAt(index); }
    // The "IPPProp" element of a standard form; the enumerated form writes its choices
    // between "mask" and the values.
    void SaveElement(vekDataSaver& writer, const char* typeName, bool withMask, const vekClassBase* choices,
                     vekSessionSaver& saver) const;
    // Name, mask and values from the "IPPProp" element the reader stands on.
    void LoadElement(vekDataLoader& reader);
    // Act and Def (and Min when asked) held within [Min, Max].
    void ClampValues(bool withMin);
    // The property's branch under the node, or null.
    vekTree* FindBranch(vekTree* tree) const;
    // Hook for each value node that AddToTree has just added.
    virtual void OnValueNodeAdded(vekTreeHelper& branch, const vekProperty& value);
    // Hook after the value nodes of AddToTree.
    virtual void OnValueNodesDone(vekTreeHelper& branch);

private:
    vekPropertyCO m_values;
    bool m_actEditable = true;
    int m_branchDataMask = 68;

    // Writes the four values into the children of the property's branch that exist.
    void UpdateNodes(vekTree* tree) const;
};
