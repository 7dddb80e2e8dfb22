#include "vekMesh.h"

#include "vekMeshData.h"

vekMesh::vekMesh() = default;

vekMesh::~vekMesh()
{
    if (m_owned)
        delete m_data;
}

void vekMesh::SetData(vekMeshData* data, bool owned)
{
    if (m_owned && m_data != data)
        delete m_data;
    m_data = data;
    m_owned = owned;
}
