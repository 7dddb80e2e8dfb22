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

private:
    vekTree* m_assembly;
};
