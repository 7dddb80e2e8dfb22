#pragma once
// A stylus: the probe part that touches the workpiece. Besides its geometry it fills the
// probe's sensor tip from its definition (tip centre, radius, length, direction, second
// direction, disc data) and appends one more tip for each extra tip the definition lists.

#include "vekProbePart.h"

class vekSensorTip;
class vekSensorTipCO;

class vekStylusPart : public vekProbePart
{
public:
    // A part of node type ProbeStylus; no tip index yet (-1).
    vekStylusPart(const vekString& defineName, const vekString& partName, double azimuth,
                  vekXMLCatalogCO* catalogues);
    ~vekStylusPart() override;

    void BuildMenu(vekDBMenuDef& menu) override;
    bool OnCommand(int command) override;

    // Build, then the main tip filled from the definition (also when Build failed: then with
    // the defaults, centre at the system's origin) and coloured as the part; then one tip
    // per extra tip appended to the collection. Answers Build's result.
    virtual vekTree* BuildStylus(vekSensorTip& tip, vekTree* parent, const vekCoordinateSystem& system,
                                 vekSensorTipCO& tips);
    // Fills the tip from the element's TipRadius, Length, TipPosition, DiscStylus, DiscDepth
    // and, when present, TipVector (reversed) and TipSecondaryVector, turned from the
    // system into its parent frame.
    static void ReadTipData(vekSensorTip& tip, const vekXMLCatalogElement& element,
                            const vekCoordinateSystem& system);

    int GetTipIndex() const { return m_tipIndex; }
    void SetTipIndex(int index) { m_tipIndex = index; }

private:
    int m_tipIndex = -1;
};
