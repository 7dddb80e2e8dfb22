#pragma once
// One named, typed I++ setting of a tool or of the machine ("ScanPar.SearchMoves"): what a
// client lists with EnumProp, reads with GetProp and changes with SetProp. It keeps itself
// in a configuration file, in XML (an "IPPProp" element) and, for the kinds that do so, as a
// node of a settings tree. A property that keeps its tree node owns it: the node goes when
// the property goes; when the tree deletes the node first, the property forgets it.

#include "vekClassBase.h"
#include "vekMask.h"
#include "vekString.h"

class vekDataLoader;
class vekDataSaver;
class vekParameterList;
class vekStringArray;
class vekTree;

class vekIPPPropBase : public vekClassBase
{
public:
    // Property types.
    enum
    {
        PROP_STANDARD = 0,
        PROP_STRING = 1,
        PROP_PARBLOCK = 2,
        PROP_DOUBLE = 3,
        PROP_COORDINATE = 4,
        PROP_INT = 5,
        PROP_BOOL = 9
    };
    // Event sent to the listeners of the property's tree node before the node is deleted.
    static constexpr int NODE_DELETED = 10007;

    vekIPPPropBase(int propType, const vekString& name, int commandsMask, const vekMask& dbType);
    vekIPPPropBase(const vekIPPPropBase&) = delete;
    vekIPPPropBase& operator=(const vekIPPPropBase&) = delete;
    // Deletes the tree node the property holds, after telling its listeners (NODE_DELETED).
    ~vekIPPPropBase() override;

    const vekClassInfo* GetClassInfo() const override;

    // The value from a configuration file (section "DEFAULT", then the configuration
    // section); a missing key keeps the current value.
    virtual void LoadFromConfig(const char* fileName) = 0;
    virtual void SaveToConfig(const char* fileName) = 0;
    // The property's node(s) under the given node; adding twice adds nothing new.
    virtual void AddToTree(vekTree* tree) = 0;
    // The value back from the node(s) that AddToTree made under the given node.
    virtual void ReadFromTree(vekTree* tree) = 0;
    virtual void LoadFromParameters(const vekParameterList& parameters) = 0;
    // Appends the EnumProp lines of the property for the name filter.
    virtual void EnumProp(const vekString& filter, vekStringArray& lines, bool all) = 0;
    // The answer text of GetProp; empty here.
    virtual vekString GetPropResponse() const;
    // Nothing here.
    virtual void UpdateFromParameters(const vekParameterList& parameters, vekTree* tree);

    // The name the tests use for ReadFromTree.
    void UpdateFromTree(vekTree* tree) { ReadFromTree(tree); }

    const vekString& GetName() const { return m_name; }
    int GetPropType() const { return m_propType; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsVisibleInTree() const { return m_visibleInTree; }
    void SetVisibleInTree(bool visible) { m_visibleInTree = visible; }
    int GetCommandsMask() const { return m_commandsMask; }
    void SetCommandsMask(int mask) { m_commandsMask = mask; }
    vekMask GetDBType() const { return m_dbType; }
    void SetDBType(const vekMask& type) { m_dbType = type; }
    bool HasTree() const { return m_tree != nullptr; }
    vekTree* GetTree() const { return m_tree; }
    const vekString& GetConfigSection() const { return m_configSection; }
    // Stores the text with every "." removed.
    void SetConfigSection(const vekString& section);

protected:
    void SetName(const vekString& name) { m_name = name; }
    // Takes ownership of the node (null forgets nothing and takes nothing).
    void KeepTreeNode(vekTree* node);
    // The EnumProp name of a simple kind: the whole name for an empty filter, the rest of
    // the name when it starts with the filter (case counts) and is longer; false otherwise.
    bool GetListedName(const vekString& filter, vekString& listed) const;
    // Opens the "IPPProp" element with "name" and "type" (the class's registered name).
    void BeginElement(vekDataSaver& writer) const;
    // For Load: a collection hands over the "IPPProp" element itself; a property saved alone
    // stands on its class element, which holds the "IPPProp" element that Save wrote: that
    // one is entered. True when it was entered (the caller leaves it).
    static bool EnterElement(vekDataLoader& reader);

private:
    int m_propType;
    vekString m_name;
    bool m_readOnly = false;
    bool m_visibleInTree = true;
    vekTree* m_tree = nullptr;
    bool m_watching = false;
    int m_commandsMask;
    vekMask m_dbType;
    vekString m_configSection;

    static void ForgetNode(const vekTree* node, void* context);
};
