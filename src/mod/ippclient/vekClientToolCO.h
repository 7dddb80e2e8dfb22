#pragma once
// The tools a server knows, held by value in pages that never move: an added tool is a
// copy, and a tool's address stays valid until it is removed or the collection goes.
// Names compare ignoring case.

#include "vekClassBase.h"
#include "vekTypedPagedCO.h"

class vekClientTool;
class vekString;

// Persistent as "vekClientToolCO", holding its tools as unnamed "vekClientTool" sections.
class vekClientToolCO : public vekClassBase, public vekTypedPagedCO<vekClientTool>
{
public:
    vekClientToolCO();
    vekClientToolCO(const vekClientToolCO& other);
    vekClientToolCO& operator=(const vekClientToolCO& other);
    ~vekClientToolCO() override;

    void Save(vekSessionSaver& saver) const override;
    // Appends a copy of every "vekClientTool" child object, in order; other children are
    // skipped.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Empties the collection, then adds copies of the other's tools in order.
    void CopyFrom(const vekClientToolCO& other);
    // Appends a copy.
    void AddClientTool(const vekClientTool& tool);
    void Add(const vekClientTool& tool) { AddClientTool(tool); }
    // The tool at the index, which must lie inside the collection.
    vekClientTool& GetAt(int index);
    const vekClientTool& GetAt(int index) const;
    bool Contains(const vekString& name) const { return FindIndex(name) != -1; }
    // Index of the first tool of that name; -1 when there is none.
    int FindIndex(const vekString& name) const;
    // The first tool of that name takes over the tool's properties; false when there is
    // none.
    bool Replace(const vekClientTool& tool, const vekString& name);
    // Later tools move down one place; an index outside the collection changes nothing.
    void RemoveClientTool(int index);
};
