/*
 * Turns a stylus definition into shape nodes and sensor tips. BuildStylus runs the inherited Build
 * first, then sends the part's own definition and each Tip element under ExtraTips through
 * ReadTipData, so main and extra tips follow one set of reading rules. Geometry and tips are
 * placed with the same system, which keeps them aligned with each other.
 */
#include "vekStylusPart.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBTypeTable.h"
#include "vekSensorTip.h"
#include "vekSensorTipCO.h"
#include "vekVector.h"

vekStylusPart::vekStylusPart(const vekString& defineName, const vekString& partName, double azimuth,
                             vekXMLCatalogCO* catalogues)
    : vekProbePart(defineName, partName, catalogues, azimuth, vekDBTYPE_PROBESTYLUS)
{
}

vekStylusPart::~vekStylusPart() = default;

void vekStylusPart::BuildMenu(vekDBMenuDef&)
{
}

bool vekStylusPart::OnCommand(int)
{
    return true;
}

vekTree* vekStylusPart::BuildStylus(vekSensorTip& tip, vekTree* parent, const vekCoordinateSystem& system,
                                    vekSensorTipCO& tips)
{
    vekTree* geometry = Build(parent, system);
    // The main tip may be one of the collection's, which appending may move: it is filled
    // before any extra tip is appended and not touched afterwards.
    ReadTipData(tip, GetDefinition(), system);
    tip.SetColour(GetColor());

    vekXMLCatalogElement extraTips;
    if (!GetDefinition().FindChild("ExtraTips", extraTips))
        return geometry;
    vekXMLCatalogElement element;
    // Tip elements are fetched by number from 1 upwards; the first number without a match ends the
    // loop.
    for (int n = 1; extraTips.FindChild("Tip", element, n); ++n)
    {
        vekSensorTip extra;
        vekCoordinate centre;
        system.PointFromCsy(centre);
        // ReadTipData sets a direction only when the element has a TipVector, so the system's own
        // Z axis goes in beforehand as the default.
        vekVector direction(0, 0, 1);
        system.VectorFromCsy(direction);
        extra.SetPosition(centre);
        extra.SetDirection(direction);
        ReadTipData(extra, element, system);
        extra.SetColour(GetColor());
        tips.Add(extra);
    }
    return geometry;
}

void vekStylusPart::ReadTipData(vekSensorTip& tip, const vekXMLCatalogElement& element,
                                const vekCoordinateSystem& system)
{
    const double radius = element.GetChildDouble("TipRadius");
    const double length = element.GetChildDouble("Length");
    vekCoordinate centre = element.GetChildCoordinate("TipPosition");
    const bool disc = element.GetChildBool("DiscStylus");
    const double discDepth = element.GetChildDouble("DiscDepth");

    system.PointFromCsy(centre);
    tip.SetPosition(centre);
    tip.SetLength(length);
    tip.SetTipRadius(radius);
    tip.SetDisc(disc);
    tip.SetDiscDepth(discDepth);

    if (element.HasChild("TipVector"))
    {
        vekVector direction = element.GetChildVector("TipVector");
        system.VectorFromCsy(direction);
        // The sign flips after the turn into the parent frame: in an unturned system a TipVector
        // of (0, 0, -1) gives the direction (0, 0, 1), which equals the default of an extra tip.
        tip.SetDirection(vekVector(-direction.GetI(), -direction.GetJ(), -direction.GetK()));
    }
    if (element.HasChild("TipSecondaryVector"))
    {
        vekVector second = element.GetChildVector("TipSecondaryVector");
        system.VectorFromCsy(second);
        tip.SetSecondaryVector(second);
    }
}
