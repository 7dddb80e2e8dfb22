#pragma once
// The feature that refers to a mesh store. The store is held either owned, so that it lives
// as long as this mesh or any mesh sharing it, or borrowed, so that its owner elsewhere
// must keep it alive.
#include "vekFeature.h"

#include <memory>

class vekMeshData;

class vekMesh : public vekFeature
{
public:
    vekMesh();
    vekMesh(const vekMesh&) = delete;
    vekMesh& operator=(const vekMesh&) = delete;
    // Deletes an owned store that no other mesh shares.
    ~vekMesh() override;
    // Takes the store: owned (the mesh deletes it once no mesh shares it any more) or
    // borrowed. The store held before is let go as it was held. The store already held
    // changes nothing.
    void SetData(vekMeshData* data, bool owned);
    // Refers to the other mesh's store as the other holds it: an owned store is shared, and
    // lives until the last mesh that shares it goes, so a copy never outlives its data.
    void ShareData(const vekMesh& other);
    vekMeshData* GetData() const { return m_data.get(); }

private:
    std::shared_ptr<vekMeshData> m_data;
};
