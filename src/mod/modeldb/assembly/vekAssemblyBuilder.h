#pragma once
// What an assembly needs from the probe-part module to turn its components into nodes, to
// check parts against each other's connectors and to hand out its shapes' boxes, asked
// through this interface because the probe parts (and the shape nodes they are built of)
// build on the component records of this module. The probe-part module installs its
// services once at start-up (vekAssemblyBuilder::SetServices); without them an assembly
// builds nothing below its "Geometry" node, reports no tips, connectors or joints, takes
// no first part (unless joint rules are ignored) and hands out no boxes.

#include <memory>

class vekBox;
class vekComponentPartCO;
class vekCoordinateSystem;
class vekCoordinateSystemCO;
class vekDataLoader;
class vekDBBoxCO;
class vekParameterList;
class vekSensorTipCO;
class vekString;
class vekTree;
class vekXMLCatalogCO;

class vekAssemblyBuilder
{
public:
    virtual ~vekAssemblyBuilder();

    // Builds the part of the component with that number, and everything connected below
    // it, under the parent node, placed by the carrying connector's system; fills the tips
    // and open connectors given at creation. True when every part was built.
    virtual bool Build(vekTree* parent, int number, const vekCoordinateSystem& connector, int connectorNumber) = 0;
    // Builds a stored geometry definition; the loader stands on the definition's element.
    virtual bool BuildFromXML(vekTree* parent, const vekCoordinateSystem& connector, bool root,
                              vekDataLoader& loader) = 0;
    // The root part's connector type at the top and docking port type (empty until built).
    virtual const vekString& GetUpperConnector() const = 0;
    virtual const vekString& GetDockingPortType() const = 0;
    // The parameters of the parts built, merged.
    virtual const vekParameterList& GetParameters() const = 0;

    // The services of the probe-part module.
    struct Services
    {
        // The define name and catalogue part number of a probe-part or stylus node; false,
        // outputs untouched, for any other node.
        bool (*partIdentityOf)(const vekTree* node, vekString& defineName, vekString& partNumber);
        // A builder on the components (null: none), filling the tips and connectors, with
        // the parts catalogues (may be null).
        std::unique_ptr<vekAssemblyBuilder> (*create)(const vekComponentPartCO* components, vekSensorTipCO& tips,
                                                      vekCoordinateSystemCO& connectors, vekXMLCatalogCO* catalogs);
        // The node shown for an open connector of the assembly, named after it.
        std::unique_ptr<vekTree> (*makeConnectorNode)(const vekString& name, vekTree* assembly);
        // Whether a connector of that type joins automatically.
        bool (*isAutomaticJoint)(const vekString& connectorType);
        // The catalogue index of a probe-part node; -1 for any other node.
        int (*catalogIndexOf)(const vekTree* node);
        // The connector type by which the catalogue part is fitted, and the type of its
        // lower connector at the index (empty when it has none there).
        vekString (*upperConnectorOf)(const vekString& partType, const vekString& part, vekXMLCatalogCO* catalogs);
        vekString (*lowerConnectorOf)(const vekString& partType, const vekString& part, int index,
                                      vekXMLCatalogCO* catalogs);
        // The number of the component an azimuth node belongs to; -1 for any other node.
        int (*azimuthComponentOf)(const vekTree* node);
        // The bounding box of a shape node (cylinder, cone, box, sphere, disc, mesh
        // collection) taken from the system into its parent frame; false for other nodes.
        bool (*shapeBoxOf)(vekTree* node, const vekCoordinateSystem& system, vekBox& box);
        // Appends to the collection a new box node, without parent, with that label and box.
        void (*appendBoxNode)(vekDBBoxCO& boxes, const vekString& label, const vekBox& box);
    };
    // Installs the services (copied); a null member leaves that service out.
    static void SetServices(const Services& services);
    static const Services& GetServices();
};
