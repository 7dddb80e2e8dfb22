#pragma once
// The models that show one probe-change rack: the model assembly (the rack's body and lid,
// with a default insert that is removed once the ports have inserts of their own), one
// insert assembly per port, the table from a port type to its insert model file, and the
// lid's open and closed positions. Below the model's Geometry node, the node labelled with
// the rack type holds "Geometry" (the mesh collections "Body", "Lid", "DefaultInsert") and
// "ExtraModels" (one child per insert type, its value the model file). A missing node makes
// a step do nothing; nothing is reported.

#include "vekAssemblyCO.h"
#include "vekCoordinate.h"
#include "vekParameterList.h"
#include "vekString.h"
#include "vekVector.h"

class vekAssembly;
class vekDBHolder;
class vekDBMeshCO;
class vekFileName;
class vekTree;

class vekRackModelMGR
{
public:
    // Empty: no model, no insert, lid offsets (0, 0, 0), lid axes the unit axes. The rack is
    // not owned; the manager reads its ports, locations and placement.
    explicit vekRackModelMGR(vekDBHolder* owner);
    vekRackModelMGR(const vekRackModelMGR&) = delete;
    vekRackModelMGR& operator=(const vekRackModelMGR&) = delete;
    virtual ~vekRackModelMGR();
    // The other's values with deep copies of its assemblies; the owner stays, and the
    // inserts take it as their model owner.
    void Assign(const vekRackModelMGR& other);

    // Takes ownership of the model assembly, reads its insert models and makes the inserts.
    void SetModel(vekAssembly* model, const vekString& rackType);
    // The insert type's model file.
    void AddExtraModel(const vekString& insertType, const vekFileName& file);
    void SetLidOffsets(const vekCoordinate& open, const vekCoordinate& closed);
    void GetLidOffsets(vekCoordinate& open, vekCoordinate& closed) const;
    void SetLidAxes(const vekVector& x, const vekVector& y, const vekVector& z);
    void GetLidAxes(vekVector& x, vekVector& y, vekVector& z) const;

    const vekString& GetRackType() const { return m_rackType; }
    const vekParameterList& GetExtraModels() const { return m_extraModels; }
    const vekAssemblyCO& GetModels() const { return m_models; }
    const vekAssemblyCO& GetInserts() const { return m_inserts; }
    vekDBHolder* GetOwner() const { return m_owner; }

    // The lid to its open position, every port's insert model loaded, a redraw asked for.
    void OpenLid();
    // The lid to its closed position, a redraw asked for.
    void CloseLid();
    // Inserts made for ports that have none, then every port's insert model loaded.
    void UpdateInserts();
    // Every assembly's display object released.
    void ReleaseDisplayObjects();
    // Every assembly placed in the rack's frame and its box merged into min and max.
    void ExtendBounds(vekCoordinate& min, vekCoordinate& max);
    // The component lists of ports holding a part made not drawable (hide) or drawable.
    void HidePartsInRack(bool hide);

private:
    vekDBHolder* m_owner;
    vekCoordinate m_lidOpenOffset;
    vekCoordinate m_lidClosedOffset;
    vekString m_rackType;
    vekParameterList m_extraModels;
    vekAssemblyCO m_models;
    vekAssemblyCO m_inserts;
    vekVector m_lidX;
    vekVector m_lidY;
    vekVector m_lidZ;

    // The node "<rack type>/Geometry/<name>" below the assembly's geometry, or null.
    vekTree* FindGeometryNode(const vekAssembly* assembly, const char* name) const;
    vekDBMeshCO* FindMesh(const vekAssembly* assembly, const char* name) const;
    void CreateInserts();
    void PlaceInsert(int index);
    void PlaceLid(bool closed);
    void PlaceAssembly(vekAssembly& assembly, vekCoordinate& min, vekCoordinate& max);
};
