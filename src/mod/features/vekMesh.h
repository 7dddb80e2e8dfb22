#pragma once
// The feature that refers to a mesh store, owning it only when told so.
#include "vekFeature.h"

class vekMeshData;

class vekMesh : public vekFeature
{
public:
    vekMesh();
    vekMesh(const vekMesh&) = delete;
    vekMesh& operator=(const vekMesh&) = delete;
    // Deletes the store when it is owned.
    ~vekMesh() override;
    // Takes the store; with owned the mesh deletes it (and any store it owned before).
    void SetData(vekMeshData* data, bool owned);
    vekMeshData* GetData() const { return m_data; }

private:
    vekMeshData* m_data = nullptr;
    bool m_owned = false;
};
