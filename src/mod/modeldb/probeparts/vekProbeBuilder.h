#pragma once
// Builds a probe, a chain of catalogued parts each hanging on a lower connector of the part
// above it and turned about its own Z axis by its azimuth, as a tree of probe-part nodes
// under a parent node: from a component list (every component names its type, part,
// azimuth and, per lower connector, the component connected there) or from a saved probe
// tree. While building it fills the probe's tip collection (one tip per stylus, plus extra
// tips), adds a coordinate system named "<number>.<connector>.<type>" for every free lower
// connector, merges the parts' parameters and remembers the root part's upper connector and
// docking port type.
//
// A build answers true only when every part was built. A component number met a second
// time (a loop or a duplicate) or missing from the list is refused with a note under the
// parent, so a damaged list cannot recurse without end. A part that cannot be built (not in
// any catalogue) is removed again and a note naming it is left under its parent.

#include "vekAssemblyBuilder.h"
#include "vekComponentPartCO.h"
#include "vekIntArray.h"
#include "vekParameterList.h"
#include "vekSensorTipCO.h"
#include "vekString.h"

class vekCoordinateSystem;
class vekCoordinateSystemCO;
class vekDataLoader;
class vekProbePart;
class vekTree;
class vekXMLCatalogCO;

class vekProbeBuilder : public vekAssemblyBuilder
{
public:
    // None of the collections is owned; the components are copied. Without a tip collection
    // the tips are kept by the builder and go with it.
    vekProbeBuilder(const vekComponentPartCO& components, vekSensorTipCO* tips, vekCoordinateSystemCO* connectorSystems,
                    vekXMLCatalogCO* catalogues);
    // With an empty component list, for BuildFromXML.
    vekProbeBuilder(vekSensorTipCO* tips, vekCoordinateSystemCO* connectorSystems, vekXMLCatalogCO* catalogues);
    vekProbeBuilder(const vekProbeBuilder&) = delete;
    vekProbeBuilder& operator=(const vekProbeBuilder&) = delete;
    ~vekProbeBuilder() override;

    // Builds the component of that number under the parent, in the system of the connector
    // that carries it, and everything connected below it. True when every part was built.
    bool Build(vekTree* parent, int number, const vekCoordinateSystem& system, int connector) override;
    // Builds the saved part under the loader's cursor (an element "ProbePart" or
    // "ProbeStylus") and its saved children. False for another element name, and when a
    // part could not be built (it stays, with its note).
    bool BuildFromXML(vekTree* parent, const vekCoordinateSystem& system, bool root, vekDataLoader& loader) override;

    // The root part's upper connector and docking port type; empty until it was built.
    const vekString& GetUpperConnector() const override { return m_upperConnector; }
    const vekString& GetDockingPortType() const override { return m_dockingPortType; }
    const vekParameterList& GetParameters() const override { return m_parameters; }

    // The services of this module for assemblies.
    static vekAssemblyBuilder::Services GetProbePartServices();

private:
    vekComponentPartCO m_components;
    vekSensorTipCO m_ownTips;
    vekSensorTipCO* m_tips;
    vekIntArray m_visited{32};
    vekCoordinateSystemCO* m_connectorSystems;
    vekString m_upperConnector;
    vekString m_dockingPortType;
    vekParameterList m_parameters;
    vekXMLCatalogCO* m_catalogues;

    // A note under the node (image 28, type Unknown).
    static void AddNote(vekTree* node, const vekString& path, const vekString& value);
    // Appends a new tip at the system's origin along its Z axis and makes it current.
    void AddCurrentTip(const vekCoordinateSystem& system);
    // A system "<number>.<connector>.<type>" = system composed with the connector's.
    void AddConnectorSystem(const vekProbePart& part, int number, int connector, const vekCoordinateSystem& system);
    // Loads every saved child on the connector under the part. found: a child was there;
    // answers false when one of them failed.
    bool LoadChildAt(vekProbePart& part, int connector, const vekCoordinateSystem& system, vekDataLoader& loader,
                     bool& found);
};
