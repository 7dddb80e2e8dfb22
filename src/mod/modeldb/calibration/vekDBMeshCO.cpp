/*
 * Loads a model file into an owned array of meshes, keeps one box around them and writes them out
 * as a binary file. A box query through RecalculateBounds or GetPlacedBox starts the load when a
 * file is named but not loaded; the loader then receives this collection to fill. Two flags carry
 * the state: one stops repeated attempts, the other opens the way for WriteModels. Slots may hold
 * null, so the loops over the meshes test each pointer.
 */
#include "vekDBMeshCO.h"

#include "vekBox.h"
#include "vekDBAttributes.h"
#include "vekDBMesh.h"
#include "vekDBTypeTable.h"
#include "vekDataPath.h"
#include "vekDataSaver.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekMathsXMLWriter.h"
#include "vekMeshData.h"
#include "vekMeshLoader.h"
#include "vekStorageUtils.h"
#include "vekTreeData.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
constexpr int DBMESH_CO_GROWTH = 4;
constexpr int NOT_WRITABLE_MESSAGE = 10019;
const char* const LOAD_FAILED_NOTE = "/Model load failed";

// Shown once per process, for the first file that could not be made writable.
bool s_writableWarningGiven = false;
} // namespace

vekDBMeshCO::vekDBMeshCO(const vekString& name, vekTree* parent)
    : vekDBMeasuredItem(name, vekDBTYPE_MESHCO, parent)
{
}

vekDBMeshCO::~vekDBMeshCO()
{
    // The array belongs to this class, so it must be freed here, before the base destructors run;
    // the qualified call names this version outright.
    vekDBMeshCO::Reset();
}

void vekDBMeshCO::LoadModel()
{
    // RunLoader sets this flag, so it stays false when the factory gives no loader and the next
    // call tries again.
    if (m_loadAttempted)
        return;
    const std::unique_ptr<vekMeshLoader> loader(CreateMeshLoader(m_modelFile.GetFullName()));
    if (loader)
        RunLoader(*loader);
    // One note however often the load is tried: a collection without a loader is tried on
    // every box query, which must not grow the tree.
    if (!m_loadSucceeded && FindByPath(LOAD_FAILED_NOTE) == nullptr)
        AddPath(LOAD_FAILED_NOTE, 0, vekDBTYPE_UNKNOWN);
}

void vekDBMeshCO::Unload()
{
    // An empty file name makes NeedsLoad false, so box queries start no load until SetModelFile
    // names a file again.
    m_modelFile = vekFileName();
    m_loadSucceeded = false;
    m_loadAttempted = false;
    SetBounds(vekCoordinate(0, 0, 0), vekCoordinate(0, 0, 0));
    Invalidate();
}

bool vekDBMeshCO::RunLoader(vekMeshLoader& loader)
{
    // Set before Load, so a box query made during the load returns from LoadModel at once and does
    // not start a second load.
    m_loadAttempted = true;
    m_loadSucceeded = loader.Load(*this);
    return m_loadSucceeded;
}

vekDBMesh* vekDBMeshCO::GetAt(int index) const
{
    return m_meshes != nullptr && index >= 0 && index < m_count ? m_meshes[index] : nullptr;
}

bool vekDBMeshCO::Add(vekDBMesh* mesh, bool bounds)
{
    // Holds the mesh until its slot exists: if growing the array throws, the mesh is deleted and
    // not leaked. A null mesh is accepted and takes a slot.
    std::unique_ptr<vekDBMesh> owned(mesh);
    if (m_meshes == nullptr || m_count == GetMaxSize())
        Expand();
    m_meshes[m_count++] = owned.release();
    if (bounds && mesh != nullptr)
        ExtendBy(*mesh);
    return true;
}

vekDBMesh* vekDBMeshCO::FindByName(const vekString& name) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_meshes[i] != nullptr && m_meshes[i]->GetLabel() == name)
            return m_meshes[i];
    return nullptr;
}

void vekDBMeshCO::CopyFrom(const vekDBMeshCO& other)
{
    // Counted first: a collection copied into itself grows while it is read.
    const int count = other.m_count;
    for (int i = 0; i < count; ++i)
    {
        // The array is read through the other collection on every pass, because in a copy onto
        // itself Add may have replaced it.
        const vekDBMesh* source = other.m_meshes[i];
        if (source == nullptr)
            continue;
        std::unique_ptr<vekDBMesh> mesh = std::make_unique<vekDBMesh>(source->GetLabel());
        mesh->ShareData(*source);
        Add(mesh.release(), false);
    }
    if (other.GetAttributes() != nullptr)
        CopyAttributes(*other.GetAttributes());
    else
        DropAttributes();
    // The box is replaced, not joined: meshes held before the copy count again only after
    // RecomputeBounds.
    SetBounds(other.GetMinimum(), other.GetMaximum());
    m_placement.Assign(other.m_placement);
}

void vekDBMeshCO::RecomputeBounds()
{
    // Starts from an inverted box so that the first mesh sets both limits: one from 2 to 5 in X
    // gives min(1e9, 2) = 2 and max(-1e9, 5) = 5. With no vertices at all the box stays inverted.
    SetBounds(vekCoordinate(1e9, 1e9, 1e9), vekCoordinate(-1e9, -1e9, -1e9));
    for (int i = 0; i < m_count; ++i)
        if (m_meshes[i] != nullptr)
            ExtendBy(*m_meshes[i]);
}

bool vekDBMeshCO::WriteModels(const char* path)
{
    // EnsureWritable comes last because it can change the file's access or show a message, which
    // should happen only when there is something to write.
    if (!m_loadSucceeded || m_count <= 0 || !EnsureWritable(path))
        return false;
    vekFile file(path, 'w');
    if (!file.IsOpen())
    {
        file.SetStatus(vekFILE_OPEN_FAILED);
        return false;
    }
    const int32_t count = m_count;
    bool written = file.WriteBlock(&count, sizeof(count));
    for (int i = 0; written && i < m_count; ++i)
    {
        // A mesh without data writes no record and does not count as a failure; the first failed
        // write ends the loop.
        const vekMeshData* data = m_meshes[i] != nullptr ? m_meshes[i]->GetData() : nullptr;
        written = data == nullptr || data->Write(file.GetHandle());
    }
    // Close stands first so that it runs even after a failed write; the other way round, the file
    // would still be open when RemoveFile is called.
    written = file.Close() && written;
    if (!written)
    {
        file.SetStatus(vekFILE_WRITE_REFUSED);
        RemoveFile(path);
    }
    return written;
}

bool vekDBMeshCO::EnsureWritable(const char* path)
{
    if (!FileExists(path) || CheckAccess(path, 2) == vekFILE_WRITTEN)
        return true;
    const bool made = SetFileAccess(path, 2);
    if (!made && !s_writableWarningGiven)
        NotifyText(NOT_WRITABLE_MESSAGE,
                   "Could not make the file writeable. Please contact your PC administrator regarding your access "
                   "rights.");
    s_writableWarningGiven = true;
    return made;
}

vekBox vekDBMeshCO::GetPlacedBox(const vekCoordinateSystem& system)
{
    // The load must come before the corners are read, since it may change the stored box.
    if (NeedsLoad())
        LoadModel();
    const vekCoordinate& minimum = GetMinimum();
    const vekCoordinate& maximum = GetMaximum();
    vekCoordinate centre;
    // The centre is moved as a point, the axes only turned as directions. For a system shifted by
    // 10 in X, a box from 0 to 4 has its centre at 2, which becomes 12, while the width stays 4.
    minimum.GetMidpoint(maximum, centre);
    system.PointFromCsy(centre);
    vekVector zAxis(0, 0, 1);
    system.VectorFromCsy(zAxis);
    vekVector xAxis(1, 0, 0);
    system.VectorFromCsy(xAxis);
    // An empty box has its maximum below its minimum, -1e9 - 1e9 = -2e9, so the sizes are held at
    // 0.
    const double width = std::max(0.0, maximum.GetX() - minimum.GetX());
    const double depth = std::max(0.0, maximum.GetY() - minimum.GetY());
    const double height = std::max(0.0, maximum.GetZ() - minimum.GetZ());
    return vekBox(height, width, depth, centre, zAxis, xAxis);
}

void vekDBMeshCO::Reset()
{
    // The meshes go before the array, which holds the only pointers to them. The null pointer left
    // behind makes the next Add call Expand first.
    DeleteOwnedFrom(m_meshes, m_count, 0);
    delete[] m_meshes;
    m_meshes = nullptr;
    SetMaxSize(0);
}

void vekDBMeshCO::Expand()
{
    // Growth is by a fixed step: ten meshes added one by one take three expansions, to 4, 8 and 12
    // slots.
    GrowPointerStorage(m_meshes, m_count, m_maxSize, DBMESH_CO_GROWTH);
}

void vekDBMeshCO::RecalculateBounds()
{
    if (NeedsLoad())
        LoadModel();
    // The collection has no feature, so ComputeBounds leaves the box built during the load as it
    // is.
    vekDBMeasuredItem::RecalculateBounds();
}

void vekDBMeshCO::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Model");
    WriteDisplayChildren(saver);
    vekMathsXMLWriter writer(&saver);
    writer.WriteCoordinate("Translation", m_placement.GetOrigin());
    writer.WriteCoordinate("MaxPoint", GetMaximum());
    writer.WriteCoordinate("MinPoint", GetMinimum());
    vekVector x;
    vekVector y;
    vekVector z;
    // GetAxes hands out all three axes together; the Y axis is not written.
    m_placement.GetAxes(x, y, z);
    WriteAxis(saver, "MajorAxis", z);
    WriteAxis(saver, "MinorAxis", x);
    vekFileName model;
    // The path comes from the child "File", not from m_modelFile, so a loaded collection without
    // that child writes an empty text.
    const vekTree* file = FindByPath("File");
    if (file != nullptr && file->GetTreeDataConst() != nullptr)
    {
        model = vekFileName(vekDataPath("Data", vekDATAPATH_INSTALL));
        model.AppendPath("Models");
        model.AppendPath(file->GetTreeDataConst()->GetValue());
    }
    saver.WriteString("File", model.GetFullName());
}

void vekDBMeshCO::ExtendBy(const vekDBMesh& mesh)
{
    // An empty mesh has no real extent and must not pull the box towards its default values.
    if (mesh.GetData() == nullptr || mesh.GetData()->GetVertexCount() == 0)
        return;
    vekCoordinate low;
    vekCoordinate high;
    mesh.GetData()->GetBoundingBox().GetMinMax(low, high);
    // Works on copies and stores both corners together: a box from 0 to 4 joined with a mesh from
    // -1 to 3 becomes -1 to 4.
    vekCoordinate minimum(GetMinimum());
    vekCoordinate maximum(GetMaximum());
    minimum.SetToMin(low);
    maximum.SetToMax(high);
    SetBounds(minimum, maximum);
}
