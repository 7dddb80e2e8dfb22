#pragma once
// The meshes of one model file as a node of the model database: names the model file,
// places the model by its own coordinate system and owns the meshes read from the file.
// Loading goes through the process-wide mesh-loader factory (vekMeshLoader); a collection
// that could not be loaded gets the note node "Model load failed". A loaded collection
// writes its meshes as one binary mesh file ("mbm": the mesh count as int32, then one
// record per mesh that has vertices, as vekMeshData::Write makes it).
//
// The node's stored box is the collection's box: empty at first, extended by Add with the
// bounds flag, renewed by RecomputeBounds, copied by CopyFrom, (0, 0, 0) after Unload.
// Meshes made by CopyFrom share the other collection's mesh data, which lives until the
// last mesh sharing it goes.

#include "vekContainer.h"
#include "vekCoordinateSystem.h"
#include "vekDBMeasuredItem.h"
#include "vekFileName.h"

class vekBox;
class vekDBMesh;
class vekMeshLoader;

class vekDBMeshCO : public vekContainer, public vekDBMeasuredItem
{
public:
    // An empty collection typed MeshCO; the parent is only remembered (see
    // vekDBMeasuredItem).
    vekDBMeshCO(const vekString& name, vekTree* parent);
    vekDBMeshCO(const vekDBMeshCO&) = delete;
    vekDBMeshCO& operator=(const vekDBMeshCO&) = delete;
    // Deletes every mesh.
    ~vekDBMeshCO() override;

    // The frame of the model within its parent.
    vekCoordinateSystem& GetPlacement() { return m_placement; }
    const vekCoordinateSystem& GetPlacement() const { return m_placement; }
    // The load state is not touched.
    void SetModelFile(const vekFileName& file) { m_modelFile.Assign(file); }
    const vekFileName& GetModelFile() const { return m_modelFile; }

    // Runs the factory's loader for the model file once. Without a loader, or when the
    // loader fails, the note node "Model load failed" is added (once). A collection whose loader
    // failed is not tried again until Unload; one that found no loader is tried again.
    void LoadModel();
    bool IsLoaded() const { return m_loadSucceeded; }
    // Not loaded, and a model file is named.
    bool NeedsLoad() const { return !m_loadSucceeded && !m_modelFile.IsEmpty(); }
    // Back to not loaded, no model file, the box (0, 0, 0) to (0, 0, 0) and no display
    // object. The meshes stay.
    void Unload();
    // Runs the loader on this collection and answers (and keeps) its result.
    bool RunLoader(vekMeshLoader& loader);

    // The mesh at an index from 0 to count - 1, else null.
    vekDBMesh* GetAt(int index) const;
    bool HasMeshAt(int index) const { return GetAt(index) != nullptr; }
    // Takes ownership and appends; with bounds, the box is extended by the mesh data's box.
    // A mesh without data or vertices adds nothing to the box. True.
    bool Add(vekDBMesh* mesh, bool bounds);
    // The first mesh whose label equals the text, ignoring case; null when none does.
    vekDBMesh* FindByName(const vekString& name) const;
    // Appends a mesh, named as the other's, for every mesh of the other collection, sharing
    // its mesh data; then takes the other's display attributes (or drops its own when the
    // other has none), its box and its placement. The model file and load state stay.
    void CopyFrom(const vekDBMeshCO& other);
    // The box made anew from every mesh's data.
    void RecomputeBounds();

    // Writes the meshes to the file at the path as an mbm file. Only a loaded collection
    // with meshes writes, and only when EnsureWritable allows it. True when the whole file
    // was written. A file that cannot be opened or written is reported (the file's error
    // report) and a part-written file is removed, so no truncated file is left to be taken
    // for a good one; the answer is then false.
    bool WriteModels(const char* path);
    // True when the file is missing or writable, or could be made writable. When it could
    // not, the message NOT_WRITABLE_MESSAGE goes to the tree's callback, once per process.
    bool EnsureWritable(const char* path);

    // A box as wide, deep and high as the stored box, centred on its middle, with position
    // and axes taken from the system into its parent frame. Loads first when needed.
    vekBox GetPlacedBox(const vekCoordinateSystem& system);

    // Deletes every mesh; count 0, no storage.
    void Reset() override;
    // Four more slots.
    void Expand() override;
    // Loads first when needed, then the tree's recalculation.
    void RecalculateBounds() override;
    // "Type" "Model", the display children, "Translation" (the placement's origin),
    // "MaxPoint", "MinPoint", "MajorAxis" and "MinorAxis" (the placement's Z and X axes) and
    // "File": the model below the installed data's "Models" folder named by the child
    // "File", or empty without that child.
    void WriteProperties(vekDataSaver& saver) const override;

private:
    vekFileName m_modelFile;
    vekDBMesh** m_meshes = nullptr;
    vekCoordinateSystem m_placement;
    bool m_loadAttempted = false;
    bool m_loadSucceeded = false;

    // Extends the stored box by the mesh data's box.
    void ExtendBy(const vekDBMesh& mesh);
};
