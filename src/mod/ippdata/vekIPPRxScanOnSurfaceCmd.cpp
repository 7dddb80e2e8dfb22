/*
 * Builds the argument text of a scan command in one pass over a surface profile: two lengths, the
 * count and a fixed Format list, then a Data list filled section by section. The append helpers
 * all add to the same string and report success, and these reports are gathered in one flag, so a
 * single failed number voids the whole text.
 */
#include "vekIPPRxScanOnSurfaceCmd.h"

#include "vekCoordinateSystem.h"
#include "vekHeadOrientation.h"
#include "vekString.h"
#include "vekSurfaceProfileCO.h"
#include "vekVector.h"

vekIPPRxScanOnSurfaceCmd::vekIPPRxScanOnSurfaceCmd() = default;

vekIPPRxScanOnSurfaceCmd::~vekIPPRxScanOnSurfaceCmd() = default;

vekString vekIPPRxScanOnSurfaceCmd::BuildArguments(int count, double pointPitch, double spacing,
                                                   const vekSurfaceProfileCO& profile, bool transformVectors,
                                                   const vekCoordinateSystem& system) const
{
    vekString text;
    bool written = AppendLength(text, spacing);
    text += ", ";
    // The append stands before the && so that it runs even after an earlier failure; the other way
    // round it would be skipped.
    written = AppendLength(text, pointPitch) && written;
    vekString rest;
    rest.Format(", %d, Format(Psx,Psy,Psz,Psi,Psj,Psk,width,height,PV1i,PV1j,PV1k,PV2i,PV2j,PV2k), Data(", count);
    text += rest;
    for (int i = 0; i < profile.GetCount(); ++i)
    {
        const vekSurfaceProfileSection& section = *profile.GetAt(i);
        const vekHeadOrientation& orientation = section.GetHeadOrientation();
        vekVector primary = orientation.GetProbeVector();
        // The reversal and the rotation below work on local copies, so the profile's own
        // orientation keeps its values.
        primary.Reverse();
        vekVector secondary = orientation.GetSecondaryVector();
        if (transformVectors)
        {
            system.VectorToCsy(primary);
            system.VectorToCsy(secondary);
        }
        text += i > 0 ? ", " : " ";
        written = AppendPoint(text, section.GetPosition(), ",") && written;
        text += ", ";
        written = AppendVector(text, section.GetVector(), ",") && written;
        text += ", ";
        written = AppendCoordinate(text, section.GetWidth()) && written;
        text += ",";
        written = AppendCoordinate(text, section.GetHeight()) && written;
        text += ", ";
        written = AppendHeadVector(text, primary, ",") && written;
        text += ", ";
        written = AppendHeadVector(text, secondary, ",") && written;
    }
    text += ")";
    // A partly written text never leaves the method; the caller gets a default-constructed string
    // instead.
    return written ? text : vekString();
}
