#pragma once
// One mesh of a model as a node of the model database: a mesh feature (its mesh data, owned
// or shared, see vekMesh) that is also a measured item typed Mesh. Meshes belong to their
// mesh collection (vekDBMeshCO), which deletes them.

#include "vekDBMeasuredItem.h"
#include "vekMesh.h"

class vekDBMesh : public vekMesh, public vekDBMeasuredItem
{
public:
    // No mesh data yet, labelled with the name, no parent.
    explicit vekDBMesh(const vekString& name);
    vekDBMesh(const vekDBMesh&) = delete;
    vekDBMesh& operator=(const vekDBMesh&) = delete;
    ~vekDBMesh() override;

    using vekDBMeasuredItem::GetBoundingBox;
    using vekMesh::GetBoundingBox;
};
