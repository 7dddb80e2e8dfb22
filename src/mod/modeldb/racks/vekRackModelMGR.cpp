/*
 * Manages the display models of a rack: the main model with its lid, and a separate insert
 * assembly for each port. SetModel stores the model, collects the insert files listed in its tree
 * and then runs UpdateInserts, which makes the missing inserts before it fills them. OpenLid and
 * CloseLid change the placement of the lid, and ExtendBounds moves the assemblies into the rack
 * coordinate system while measuring them. The rack type chooses the branch of the model tree that
 * is searched, so it must be set before geometry can be found.
 */
#include "vekRackModelMGR.h"

#include "vekAssembly.h"
#include "vekCoordinateSystem.h"
#include "vekDBHolder.h"
#include "vekDBMeshCO.h"
#include "vekDBView.h"
#include "vekFileName.h"
#include "vekProbePart.h"
#include "vekRackLocation.h"
#include "vekRackLocationCO.h"
#include "vekAssemblyList.h"
#include "vekTreeData.h"

#include <memory>

namespace
{
// Deletes the node with its subtree; nothing for null.
void DeleteNode(vekTree* node)
{
    if (node == nullptr)
        return;
    // Detached first, so that the parent keeps no pointer to the deleted node.
    if (vekTree* parent = node->GetParent())
        parent->RemoveChild(node);
    delete node;
}
} // namespace

// The holder is kept as a plain pointer and may be null; methods that need it then do nothing for
// the ports.
vekRackModelMGR::vekRackModelMGR(vekDBHolder* owner)
    : m_owner(owner), m_lidX(1, 0, 0), m_lidY(0, 1, 0), m_lidZ(0, 0, 1)
{
}

void vekRackModelMGR::Assign(const vekRackModelMGR& other)
{
    if (this == &other)
        return;
    m_lidOpenOffset = other.m_lidOpenOffset;
    m_lidClosedOffset = other.m_lidClosedOffset;
    m_rackType = other.m_rackType;
    m_extraModels.Assign(other.m_extraModels);
    m_lidX = other.m_lidX;
    m_lidY = other.m_lidY;
    m_lidZ = other.m_lidZ;
    m_models.Assign(other.m_models);
    m_inserts.Assign(other.m_inserts);
    // The holder itself is not copied, so the copied inserts are tied to the one this manager
    // belongs to.
    for (int i = 0; i < m_inserts.GetCount(); ++i)
        if (vekAssembly* insert = m_inserts.GetAt(i))
            insert->SetModelOwner(m_owner);
}

vekRackModelMGR::~vekRackModelMGR() = default;

void vekRackModelMGR::SetModel(vekAssembly* model, const vekString& rackType)
{
    if (model == nullptr)
        return;
    m_models.Add(model);
    // Must be set before UpdateInserts, because FindGeometryNode looks below this name.
    m_rackType = rackType;
    if (vekTree* geometry = model->GetGeometry())
    {
        if (const vekTree* rack = geometry->FindByPath(m_rackType.GetString()))
        {
            if (const vekTree* extra = rack->FindByPath("ExtraModels"))
            {
                // Each child below "ExtraModels" gives an insert type as its label and a model
                // file as its value; a child without data is entered with a blank file name.
                for (int i = 0; i < extra->GetChildren().GetCount(); ++i)
                {
                    const vekTree* child = extra->GetChildren().GetAt(i);
                    const vekTreeData* data = child->GetTreeDataConst();
                    AddExtraModel(child->GetLabel(), vekFileName(data != nullptr ? data->GetValue() : vekString()));
                }
            }
        }
    }
    // Comes last because PlaceInsert looks up the files collected above.
    UpdateInserts();
}

// The insert type is the key that PlaceInsert later looks up with a port's type, so the two texts
// have to agree.
void vekRackModelMGR::AddExtraModel(const vekString& insertType, const vekFileName& file)
{
    m_extraModels.SetValue(insertType.GetString(), vekString(file.GetString()));
}

void vekRackModelMGR::SetLidOffsets(const vekCoordinate& open, const vekCoordinate& closed)
{
    m_lidOpenOffset = open;
    m_lidClosedOffset = closed;
}

void vekRackModelMGR::GetLidOffsets(vekCoordinate& open, vekCoordinate& closed) const
{
    open = m_lidOpenOffset;
    closed = m_lidClosedOffset;
}

// The axes are only stored, and they apply to the open lid; the lid takes them up at the next
// OpenLid.
void vekRackModelMGR::SetLidAxes(const vekVector& x, const vekVector& y, const vekVector& z)
{
    m_lidX = x;
    m_lidY = y;
    m_lidZ = z;
}

void vekRackModelMGR::GetLidAxes(vekVector& x, vekVector& y, vekVector& z) const
{
    x = m_lidX;
    y = m_lidY;
    z = m_lidZ;
}

// Besides moving the lid, this reloads the insert of each port, so changed port types show up.
// CloseLid leaves the inserts as they are.
void vekRackModelMGR::OpenLid()
{
    PlaceLid(false);
    for (int i = 0; m_owner != nullptr && i < m_owner->GetNumberOfPorts(); ++i)
        PlaceInsert(i);
    vekDBView::RequestRedraw();
}

void vekRackModelMGR::CloseLid()
{
    PlaceLid(true);
    vekDBView::RequestRedraw();
}

// Can be called again after ports were added or their types changed: existing inserts are kept,
// and their meshes are loaded anew.
void vekRackModelMGR::UpdateInserts()
{
    CreateInserts();
    for (int i = 0; m_owner != nullptr && i < m_owner->GetNumberOfPorts(); ++i)
        PlaceInsert(i);
}

void vekRackModelMGR::ReleaseDisplayObjects()
{
    for (const vekAssemblyCO* assemblies : {&m_models, &m_inserts})
        for (int i = 0; i < assemblies->GetCount(); ++i)
            if (vekAssembly* assembly = assemblies->GetAt(i))
                assembly->SetDisplayObject(nullptr);
}

// Measuring also moves: each assembly is first placed by the holder's current coordinate system
// and open offset. Without a holder, min and max stay unchanged.
void vekRackModelMGR::ExtendBounds(vekCoordinate& min, vekCoordinate& max)
{
    for (const vekAssemblyCO* assemblies : {&m_models, &m_inserts})
        for (int i = 0; i < assemblies->GetCount(); ++i)
            if (vekAssembly* assembly = assemblies->GetAt(i))
                PlaceAssembly(*assembly, min, max);
}

void vekRackModelMGR::HidePartsInRack(bool hide)
{
    if (m_owner == nullptr)
        return;
    const vekRackLocationCO& locations = m_owner->GetRackLocations();
    for (int i = 0; i < locations.GetCount(); ++i)
    {
        vekRackLocation* location = locations.GetAt(i);
        // Ports whose part is not in the rack are passed over, so the visibility of those
        // components stays as it was.
        if (location != nullptr && location->IsPartInRack())
            location->GetComponents().SetFlags(vekDBSTATE_VISIBLE, !hide);
    }
}

// Walks from the rack type through "Geometry" to the name, and answers null as soon as one step is
// missing.
vekTree* vekRackModelMGR::FindGeometryNode(const vekAssembly* assembly, const char* name) const
{
    if (assembly == nullptr || assembly->GetGeometry() == nullptr || m_rackType.IsEmpty())
        return nullptr;
    vekTree* rack = assembly->GetGeometry()->FindByPath(m_rackType.GetString());
    vekTree* geometry = rack != nullptr ? rack->FindByPath("Geometry") : nullptr;
    return geometry != nullptr ? geometry->FindByPath(name) : nullptr;
}

// Null can mean that the node is missing or that it is not a mesh.
vekDBMeshCO* vekRackModelMGR::FindMesh(const vekAssembly* assembly, const char* name) const
{
    return dynamic_cast<vekDBMeshCO*>(FindGeometryNode(assembly, name));
}

void vekRackModelMGR::CreateInserts()
{
    vekAssembly* model = m_models.GetAt(0);
    if (model == nullptr)
        return;
    vekTree* defaultInsert = FindGeometryNode(model, "DefaultInsert");
    // Noted before the delete, since the pointer cannot be used afterwards. The node is gone on
    // later calls, where existing inserts are what lets the method continue.
    const bool removed = defaultInsert != nullptr;
    DeleteNode(defaultInsert);
    if (!removed && m_inserts.GetCount() == 0)
        return;
    for (int i = 0; m_owner != nullptr && i < m_owner->GetNumberOfPorts(); ++i)
    {
        // If the port count rises from 4 to 6, a further call skips 0 to 3 and makes only inserts
        // 4 and 5.
        if (m_inserts.HasItem(i))
            continue;
        auto insert = std::make_unique<vekAssembly>(*model);
        insert->SetModelOwner(m_owner);
        // Body and lid are taken out of the copy, otherwise each insert would show the whole rack
        // again.
        DeleteNode(FindGeometryNode(insert.get(), "Body"));
        DeleteNode(FindGeometryNode(insert.get(), "Lid"));
        // The collection owns the insert once Add succeeds; if Add refuses it, the unique_ptr
        // deletes it.
        if (m_inserts.Add(insert.get()))
            insert.release();
    }
}

void vekRackModelMGR::PlaceInsert(int index)
{
    vekDBMeshCO* mesh = FindMesh(m_inserts.GetAt(index), "DefaultInsert");
    if (mesh == nullptr)
        return;
    // The old mesh is cleared before the checks below, so a port without a location or without a
    // file for its type ends up empty.
    mesh->SetDisplayObject(nullptr);
    mesh->Reset();
    mesh->Unload();
    if (m_owner == nullptr || !m_owner->GetRackLocations().HasLocation(index))
        return;
    const vekString& portType = m_owner->GetRackLocations().GetAt(index)->GetPortType();
    const vekString file = m_extraModels.GetValue(portType.GetString());
    if (file.IsEmpty())
        return;
    // A file the model folder lacks is kept by its name, so that the failed load marks it.
    const vekFileName resolved = ResolveModelFile(vekFileName(file));
    mesh->SetModelFile(resolved.IsBlank() ? vekFileName(file) : resolved);
    mesh->LoadModel();
}

void vekRackModelMGR::PlaceLid(bool closed)
{
    vekDBMeshCO* lid = FindMesh(m_models.GetAt(0), "Lid");
    if (lid == nullptr)
        return;
    lid->SetDisplayObject(nullptr);
    // A closed lid stands parallel to the rack axes, whatever axes were set; only the open lid
    // uses those.
    if (closed)
        lid->GetPlacement().SetFromAxes(m_lidClosedOffset, vekVector(1, 0, 0), vekVector(0, 1, 0),
                                        vekVector(0, 0, 1));
    else
        lid->GetPlacement().SetFromAxes(m_lidOpenOffset, m_lidX, m_lidY, m_lidZ);
}

void vekRackModelMGR::PlaceAssembly(vekAssembly& assembly, vekCoordinate& min, vekCoordinate& max)
{
    if (m_owner == nullptr)
        return;
    // Works on a copy, so the translation does not alter the holder's own coordinate system.
    vekCoordinateSystem system(m_owner->GetRackCsy());
    // With a model offset of (10, 0, 0) and an open offset of (0, 50, 0), the shift is (10, 50, 0)
    // while the rack is sliding and unlocked, otherwise (10, 0, 0).
    system.Translate(m_owner->WithOpenOffset(assembly.GetModelOffset()));
    assembly.SetCoordinateSystem(system);
    // Asked for after the new system is set, so that the box belongs to the current placement.
    assembly.GetBoundingBox(min, max);
}
