#pragma once
// One catalogued piece of a probe (head, extension, module, stylus holder, stylus) as a tree
// node: its part name is the node's label, its definition name the component type it was
// built from, its part and connector numbers place it in the probe, and its azimuth turns it
// about its own Z axis. The part finds its definition in the parts catalogues when it is
// made; Build turns that definition into nodes: "Supplier", "Upper Connector", "Geometry"
// with one shape node per geometry element (cylinder, cone, box, sphere, disc or mesh
// model, placed in the build system) and "ExtraModels". A part no catalogue holds gets the
// note "Part not found in catalog" and Build answers null. The nodes Build makes are not
// saved with the tree; a saved part is rebuilt from the catalogue.

#include "vekColor.h"
#include "vekParameterList.h"
#include "vekTree.h"
#include "vekXMLCatalogElement.h"

class vekConfig;
class vekCoordinateSystem;
class vekFileName;
class vekXMLCatalogCO;

class vekProbePart : public vekTree
{
public:
    // The part named partName (the node's label) of type defineName, looked up in the
    // catalogues (not owned; may be null, then no definition is found).
    vekProbePart(const vekString& defineName, const vekString& partName, vekXMLCatalogCO* catalogues,
                 double azimuth, const vekMask& type);
    ~vekProbePart() override;

    // Adds no menu item.
    void BuildMenu(vekDBMenuDef& menu) override;
    // Every command counts as handled and changes nothing.
    bool OnCommand(int command) override;
    // PartsCatalog, Defined, DefineName, PreAdded, Azimuth, ConnectorNo, PartNo, PartNumber
    // and, when the part has it, Supplier.
    void WriteProperties(vekDataSaver& saver) const override;

    // Builds the part's nodes in the system (the carrying connector's, already turned by the
    // azimuth) and attaches the part under the parent (unless pre-added). Answers the
    // Geometry node; null without a definition name (nothing made) or when no catalogue holds
    // the part (the note "Part not found in catalog" made, the part attached).
    virtual vekTree* Build(vekTree* parent, const vekCoordinateSystem& system);

    // Defined by its geometry and not labelled "Undefined".
    bool IsDefined() const;
    // The definition's UpperConnector; empty without one.
    vekString GetUpperConnectorType() const;
    // The definition's Docking/Type; empty without one.
    vekString GetDockingPortType() const;
    // -1 without a definition name or without LowerConnectors; else their number.
    int GetLowerConnectorCount() const;
    // The Connector text of lower connector i (from 0); empty when missing.
    vekString GetLowerConnectorType(int index) const;
    // Lower connector i as a system named "Local" in the part's own frame: origin Position,
    // X axis X, Z axis Z, Y = Z x X; the unit system when there is no such connector.
    vekCoordinateSystem GetLowerConnectorSystem(int index) const;
    // The definition's PartNumber; "Unspecified" when missing or empty.
    vekString GetPartNumber() const;
    // Index of the catalogue that holds the definition; -1 when none does.
    int GetCatalogIndex() const;
    // True when some catalogue holds the part's definition.
    bool HasDefinition() const { return m_definition.IsSet(); }
    const vekXMLCatalogElement& GetDefinition() const { return m_definition; }

    vekParameterList& GetParameters() { return m_parameters; }
    const vekString& GetDefineName() const { return m_defineName; }
    double GetAzimuth() const { return m_azimuth; }
    int GetPartNo() const { return m_partNo; }
    void SetPartNo(int number) { m_partNo = number; }
    int GetConnectorNo() const { return m_connectorNo; }
    void SetConnectorNo(int number) { m_connectorNo = number; }
    const vekColor& GetColor() const { return m_colour; }
    bool IsPreAdded() const { return m_preAdded; }
    // The caller attaches the part itself instead of Build.
    void SetPreAdded(bool preAdded) { m_preAdded = preAdded; }

    // The key's value in the configuration's current section, else the value of "Part",
    // else "Undefined".
    static vekString ReadPartName(const vekConfig& config, const char* key);

protected:
    // Makes the nodes of the definition (see the class comment) and answers the Geometry node.
    vekTree* BuildGeometry(const vekXMLCatalogElement& definition, vekTree* parent,
                           const vekCoordinateSystem& system);
    // The branch "ExtraModels" with one text node (Name = File) per child of the geometry's
    // ExtraModels.
    void AddExtraModels(const vekXMLCatalogElement& geometry);

private:
    bool m_defined = false;
    vekString m_defineName;
    bool m_preAdded = false;
    double m_azimuth;
    int m_connectorNo = -1;
    int m_partNo = -1;
    vekXMLCatalogElement m_definition;
    vekColor m_colour;
    vekParameterList m_parameters;
    vekXMLCatalogCO* m_catalogues;

    // One geometry element made into a shape node under the Geometry node; false when the
    // element had no keyword with a value.
    bool BuildElement(const vekXMLCatalogElement& element, int number, vekTree* geometry,
                      const vekCoordinateSystem& system);
};

// ".cfg", the suffix of component files.
const char* GetComponentFileSuffix();
// True for "Head" and "KV47D" (case ignored).
bool IsProbeHead(const vekString& partName);
// The model file below the installation's "Data/Models/" folder, or its binary mesh twin
// when that is current or can be made; an empty name for a blank text or when nothing is
// found.
vekFileName ResolveModelFile(const vekFileName& file);
