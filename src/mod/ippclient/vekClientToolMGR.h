#pragma once
// The tools of one server session: the collection, the current tool (the one the server
// uses) and the found tool (the last one the server found by name). Both point into this
// manager's own collection and follow it: removing a tool through RemoveTool forgets it
// when it was current or found, and CopyFrom points them at this manager's copies.

#include "vekClassBase.h"
#include "vekClientToolCO.h"

class vekClientTool;
class vekClientToolIT;
class vekString;

class vekClientToolMGR : public vekClassBase
{
public:
    vekClientToolMGR();
    vekClientToolMGR(const vekClientToolMGR&) = delete;
    vekClientToolMGR& operator=(const vekClientToolMGR&) = delete;
    ~vekClientToolMGR() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Adds a tool of that name when there is none; it becomes the current tool.
    void SetCurrentTool(const vekString& name);
    // As SetCurrentTool, for the found tool.
    void SetFoundTool(const vekString& name);
    // The tool of that name takes over the tool's properties, or a copy is appended.
    void AddOrReplace(const vekClientTool& tool);
    bool HasTool(const vekString& name) const;
    bool HasFoundTool() const { return m_found >= 0; }
    // Null while none is set.
    vekClientTool* GetCurrentTool();
    vekClientTool* GetFoundTool();
    // Empty while none is set.
    vekString GetCurrentToolName() const;
    vekString GetFoundToolName() const;
    // "AvrRadius" of the found or the current tool; 0 when it is no number or no tool is
    // set.
    double GetAvrRadius(bool found) const;

    // Where EnumAllProp answers go: 1 the found tool, 0 the current tool.
    void SetEnumTargetFound() { m_enumTarget = 1; }
    void SetEnumTargetCurrent() { m_enumTarget = 0; }
    int GetEnumTarget() const { return m_enumTarget; }

    int GetToolCount() const { return m_tools.GetCount(); }
    // The tool at the index, which must lie inside the collection.
    vekClientTool& GetToolAt(int index) { return m_tools.GetAt(index); }
    const vekClientToolCO& GetTools() const { return m_tools; }
    // A read-only walk over the tools; the caller owns it.
    vekClientToolIT* GetIterator() const;
    // Removes the tool at the index; the current and found tools keep pointing at the same
    // tools, and are forgotten when it was one of them. An index outside does nothing.
    void RemoveTool(int index);

    // The tools become copies of the other's; the current and found tools are this
    // manager's copies of the other's.
    void CopyFrom(const vekClientToolMGR& other);
    // The tools as an XML document with the root "vekXMLTree"; false when it cannot be
    // written.
    bool SaveToFile(const vekString& fileName) const;
    // Appends the tools saved in the file; false when it cannot be read.
    bool LoadFromFile(const vekString& fileName);

private:
    vekClientToolCO m_tools;
    // Indexes into the tools (not addresses, so that removing a tool cannot leave them on
    // another one); -1 for none.
    int m_current = -1;
    int m_found = -1;
    int m_enumTarget = 0;
};
