/*
 * Only construction lives here; mesh data arrives later, as through ShareData.
 */
#include "vekDBMesh.h"

#include "vekDBTypeTable.h"

vekDBMesh::vekDBMesh(const vekString& name)
    : vekDBMeasuredItem(name, vekDBTYPE_MESH, nullptr)
{
}

vekDBMesh::~vekDBMesh() = default;
