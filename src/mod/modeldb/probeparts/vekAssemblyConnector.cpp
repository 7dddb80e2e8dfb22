#include "vekAssemblyConnector.h"

#include "vekDBTypeTable.h"

vekAssemblyConnector::vekAssemblyConnector(const vekString& label, vekTree* assembly)
    : vekTree(label, vekDBTYPE_PROBECONNECTOR, 1), m_assembly(assembly)
{
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
    SetFlags(vekDBSTATE_EXCLUSIVE | vekDBSTATE_SELECTABLE, false);
}

vekAssemblyConnector::~vekAssemblyConnector() = default;
