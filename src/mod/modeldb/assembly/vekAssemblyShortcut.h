#pragma once
// An entry of an assembly list: a node that stands for one of the manager's assemblies,
// with the entry's docking offset. It answers for its target when the tree asks whether
// anybody refers to an assembly (20001), so a referenced assembly cannot be deleted.

#include "vekCoordinate.h"
#include "vekTreeShortcut.h"

class vekAssembly;

class vekAssemblyShortcut : public vekTreeShortcut
{
public:
    // Type AssemblyShortcut, data mask 0x68.
    vekAssemblyShortcut(vekAssembly* target, const vekString& label);
    ~vekAssemblyShortcut() override;

    // The assembly, or null once it has gone.
    vekAssembly* GetTarget() const;
    const vekCoordinate& GetPosition() const { return m_position; }
    void SetPosition(const vekCoordinate& position) { m_position = position; }

    // Marks the flag that the in-use question (20001) points at when it asks about the
    // target, then passes the question on to the children.
    int Broadcast(vekCallbackInfo& info) override;

private:
    vekCoordinate m_position;
};
