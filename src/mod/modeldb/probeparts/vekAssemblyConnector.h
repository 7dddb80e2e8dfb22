#pragma once
// The node that stands for a free connector of an assembly, labelled with the connector
// system's name: not selectable, and accepting drops (a probe part dropped on it is joined
// to the assembly at this connector by the assembly it belongs to).

#include "vekTree.h"

class vekAssemblyConnector : public vekTree
{
public:
    // Typed ProbeConnector; the assembly node is not owned.
    vekAssemblyConnector(const vekString& label, vekTree* assembly);
    ~vekAssemblyConnector() override;

    vekTree* GetAssembly() const { return m_assembly; }

    // A dropped probe-part node is joined to the assembly at this connector (its parent's
    // label as type, its label without ".cfg" as part) and the assembly's component file
    // is written back; 0. The assembly rebuilds, which deletes this node: the caller must
    // not use it afterwards. Any other node: 3, nothing changes. The dropped node itself is
    // never added.
    int AddCopy(vekTree* dropped);
    int AcceptDrop(vekTree* other, vekTree**) override { return AddCopy(other); }

private:
    vekTree* m_assembly;
};
