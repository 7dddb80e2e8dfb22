#pragma once
// One probing tool as the downstream I++ server reports it: a name and any number of
// properties. Values are kept in a tree below a root labelled "Properties", one node per
// component of a dotted name ("CalibrationPart.Location" is the node "Location" below
// "CalibrationPart"); the property names are kept in the order they were first set, each
// with "Value" or the type text the server reported for it.
//
// Names with a meaning: "Name", "Alignment", "Offset", "CalibrationPart.Location",
// "AvrRadius", "IsQualified". Values with a meaning: "VOIDVALUE" (asked for, never
// reported) and "INVALIDPROPERTY" (refused by the server).

#include "vekClassBase.h"
#include "vekParameterList.h"
#include "vekString.h"

#include <memory>

class vekCoordinate;
class vekTree;
class vekVector;

class vekClientTool : public vekClassBase
{
public:
    // Values longer than this are saved in pieces "<name>Part1", "<name>Part2", ...
    static constexpr int SAVED_PIECE_LENGTH = 60;

    // A tool with one property, "Name" = "NoTool".
    vekClientTool();
    // An empty tool, then CopyFrom.
    vekClientTool(const vekClientTool& other);
    vekClientTool& operator=(const vekClientTool& other);
    ~vekClientTool() override;

    // The properties as a parameter list (long values in pieces), saved into the
    // saver's current section.
    void Save(vekSessionSaver& saver) const override;
    // Reads a parameter list from the loader's current section and sets its properties.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    vekClientTool* Clone() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Records the name (with "Value") and stores the value in the tree; a name that is no
    // property name (characters outside letters, digits and "-+_.,") is recorded only.
    void SetProperty(const vekString& name, const vekString& value);
    // Records the name with "Value"; only the nodes before its last component are made.
    void DeclareProperty(const vekString& name);
    // Records the name with the text (a type text); the tree is not touched.
    void SetPropertyName(const vekString& name, const vekString& text);
    bool HasProperty(const vekString& name) const;
    // The value; empty for a property without a value node.
    vekString GetProperty(const vekString& name) const;
    vekString GetName() const;
    // A property that does not exist becomes "VOIDVALUE". valid is false for "VOIDVALUE"
    // and "INVALIDPROPERTY"; the result is false only for "INVALIDPROPERTY".
    bool GetPropertyState(const vekString& name, bool& valid);
    void MarkInvalid(const vekString& name);

    // Three numbers (primary) optionally followed by three more (secondary, else 0, 0, 0);
    // both left unchanged when "Alignment" does not read so.
    void GetAlignment(vekVector& primary, vekVector& secondary) const;
    // The three numbers that end "Offset"; (0, 0, 0) when it does not end so.
    vekCoordinate GetOffset() const;
    // The three numbers that end "CalibrationPart.Location"; (0, 0, 0) otherwise.
    vekCoordinate GetCalibrationPartLocation() const;

    const vekParameterList& GetPropertyNames() const { return m_propertyNames; }
    int GetPropertyCount() const { return m_propertyNames.GetCount(); }
    // The names go; the tree keeps its nodes.
    void ClearPropertyNames() { m_propertyNames.Clear(); }

    // Every recorded name with its value; a value longer than SAVED_PIECE_LENGTH becomes
    // the pieces "<name>Part1", "<name>Part2", ... in order.
    vekParameterList GetProperties() const;
    // Sets every parameter as a property, joining "<name>PartN" pieces into "<name>".
    void SetProperties(const vekParameterList& list);
    // Takes over the other's properties and its list of names (with their texts).
    void CopyFrom(const vekClientTool& other);
    void Assign(const vekClientTool& other) { CopyFrom(other); }
    // Same number of names and, index by index, equal names and values (case ignored).
    bool operator==(const vekClientTool& other) const;
    bool operator!=(const vekClientTool& other) const { return !(*this == other); }

private:
    std::unique_ptr<vekTree> m_properties;
    vekParameterList m_propertyNames;

    // Stores the value below the node by the naming rule; makes only the inner nodes
    // when withValue is false.
    static void StoreInTree(vekTree& node, const vekString& name, const vekString& value, bool withValue);
    static vekTree& FindOrAddChild(vekTree& node, const vekString& label);
    vekTree* FindNode(const vekString& name) const;
};
