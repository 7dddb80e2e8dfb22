/*
 * Binds a mesh to its store through a shared pointer, whose deleter frees an owned store and
 * leaves a borrowed one.
 */
#include "vekMesh.h"

#include "vekMeshData.h"

vekMesh::vekMesh() = default;

vekMesh::~vekMesh() = default;

void vekMesh::SetData(vekMeshData* data, bool owned)
{
    if (data == m_data.get())
        return;
    if (owned)
        m_data.reset(data);
    else
        m_data = std::shared_ptr<vekMeshData>(data, [](vekMeshData*) {});
}

void vekMesh::ShareData(const vekMesh& other)
{
    m_data = other.m_data;
}
