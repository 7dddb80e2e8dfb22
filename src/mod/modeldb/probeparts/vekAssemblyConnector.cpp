#include "vekAssemblyConnector.h"

#include "vekAssembly.h"
#include "vekComponentPart.h"
#include "vekDBTypeTable.h"
#include "vekIntArray.h"
#include "vekStringArray.h"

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
    // The label names the carrying component and its connector: "<number>.<index>.<type>".
    vekStringArray tokens;
    tokens.Tokenise(GetLabel(), ".", 3);
    int parent = -1;
    int connection = -1;
    if (tokens.GetCount() < 3 || !tokens[0]->GetAsInteger(parent) || !tokens[1]->GetAsInteger(connection))
        return 0;
    int number = 0;
    while (assembly->GetComponents().IndexOfNumber(number) >= 0)
        ++number;
    const vekIntArray none(32);
    // The assembly rebuilds on success and this node goes with its old subtree.
    if (assembly->AddComponent(vekComponentPart(number, type, part, none, 0.0), parent, connection))
        assembly->SaveComponentFile();
    return 0;
}
