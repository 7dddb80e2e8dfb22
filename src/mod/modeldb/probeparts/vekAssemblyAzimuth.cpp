/*
 * Builds a node that holds its angle twice: in a member for GetAzimuth and as its tree data value.
 */
#include "vekAssemblyAzimuth.h"

#include "vekDBTypeTable.h"
#include "vekTreeData.h"

vekAssemblyAzimuth::vekAssemblyAzimuth(int componentNumber, double azimuth)
    : vekTree(vekString("Azimuth"), vekDBTYPE_ASSEMBLYORIENTATION, 1), m_componentNumber(componentNumber),
      m_azimuth(azimuth)
{
    GetTreeData()->SetDouble(azimuth);
}

vekAssemblyAzimuth::~vekAssemblyAzimuth() = default;
