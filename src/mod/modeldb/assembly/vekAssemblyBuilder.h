#pragma once
// What an assembly needs from the probe-part module to turn its components into nodes,
// asked through this interface because the probe parts build on the component records of
// this module. The probe-part module installs its services once at start-up
// (vekAssemblyBuilder::SetServices); without them an assembly builds nothing below its
// "Geometry" node and reports no tips, connectors or joints.

#include <memory>

class vekComponentPartCO;
class vekCoordinateSystem;
class vekCoordinateSystemCO;
class vekDataLoader;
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
    };
    // Installs the services (copied); a null member leaves that service out.
    static void SetServices(const Services& services);
    static const Services& GetServices();
};
