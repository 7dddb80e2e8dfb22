/*
 * Builds the text for a scan along a profile and, separately, the text for its point density. The
 * first states its record format and then writes a record for each section in that format; the
 * second is a fixed row of three values.
 */
#include "vekIPPRxScanOnCurveCmd.h"

#include "vekHeadOrientation.h"
#include "vekString.h"
#include "vekSurfaceProfileCO.h"
#include "vekVector.h"

vekIPPRxScanOnCurveCmd::vekIPPRxScanOnCurveCmd() = default;

vekIPPRxScanOnCurveCmd::~vekIPPRxScanOnCurveCmd() = default;

vekString vekIPPRxScanOnCurveCmd::BuildArguments(bool closed, const vekSurfaceProfileCO& profile, bool withAlignment) const
{
    vekString text(closed ? "Closed(1)" : "Closed(0)");
    // The names listed here describe the fields the loop below writes, so both have to change
    // together. An empty profile ends in "Data()".
    text += withAlignment ? ",Format(X(),Y(),Z(),IJK(),tag,pi,pj,pk,si,sj,sk),Data("
                          : ",Format(X(),Y(),Z(),IJK(),tag),Data(";
    bool written = true;
    for (int i = 0; i < profile.GetCount(); ++i)
    {
        const vekSurfaceProfileSection& section = *profile.GetAt(i);
        if (i > 0)
            text += ",";
        written = AppendPoint(text, section.GetPosition(), ",") && written;
        text += ", ";
        written = AppendVector(text, section.GetVector(), ",") && written;
        text += section.GetType() == vekMove::AUTO_INTERMEDIATE ? ", -1" : ", 1";
        if (withAlignment)
        {
            // Reversing acts on a local copy, so the section's own orientation is left alone.
            vekVector probe = section.GetHeadOrientation().GetProbeVector();
            probe.Reverse();
            text += ", ";
            written = AppendHeadVector(text, probe, ",") && written;
            text += ", ";
            written = AppendHeadVector(text, section.GetHeadOrientation().GetSecondaryVector(), ",") && written;
        }
    }
    text += ")";
    // One value that is not finite, in whichever section, discards the records of all sections.
    return written ? text : vekString();
}

vekString vekIPPRxScanOnCurveCmd::BuildDensityArguments(double distance, double angle, bool atNominals) const
{
    vekString text("Dis(");
    bool written = AppendLength(text, distance);
    text += "),Angle(";
    written = AppendAngle(text, angle) && written;
    text += atNominals ? "),AtNominals(1)" : "),AtNominals(0)";
    return written ? text : vekString();
}
