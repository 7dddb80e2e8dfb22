#include "vekAssemblyConnector.h"

#include "vekAssembly.h"
#include "vekDBTypeTable.h"

vekAssemblyConnector::vekAssemblyConnector(const vekString& label, vekTree* assembly)
    : vekTree(label, vekDBTYPE_PROBECONNECTOR, 1), m_assembly(assembly)
{
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
    SetFlags(vekDBSTATE_EXCLUSIVE | vekDBSTATE_SELECTABLE, false);
}

vekAssemblyConnector::~vekAssemblyConnector() = default;

int vekAssemblyConnector::AddCopy(vekTree* dropped)
{
    auto* assembly = dynamic_cast<vekAssembly*>(m_assembly);
    if (dropped == nullptr || assembly == nullptr || !dropped->GetMask().HasAny(vekDBTYPE_PROBEPART))
        return 3;
    const vekString type = dropped->GetParent() != nullptr ? dropped->GetParent()->GetLabel() : vekString();
    vekString part = dropped->GetLabel();
    part.Strip(".cfg", 1);
    // The assembly checks the connector and the part and warns the user when it does not
    // fit; on success it rebuilds and this node goes with its old subtree, so only the
    // label's copy is used.
    const vekString connector = GetLabel();
    assembly->AddPart(connector, type, part);
    assembly->SaveComponentFile();
    return 0;
}
