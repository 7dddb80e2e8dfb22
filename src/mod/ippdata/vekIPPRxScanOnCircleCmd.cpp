/*
 * Puts the three angles behind the nine values shared with the other scans, and gives an empty
 * text if a number fails.
 */
#include "vekIPPRxScanOnCircleCmd.h"

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekString.h"
#include "vekVector.h"

#include <initializer_list>

vekIPPRxScanOnCircleCmd::vekIPPRxScanOnCircleCmd() = default;

vekIPPRxScanOnCircleCmd::~vekIPPRxScanOnCircleCmd() = default;

vekString vekIPPRxScanOnCircleCmd::BuildArguments(const vekCoordinate& centre, const vekCoordinate& start,
                                                  const vekVector& normal, const vekAngle& delta,
                                                  const vekAngle& surfaceAngle, const vekAngle& step) const
{
    vekString text;
    bool written = AppendPointsAndNormal(text, centre, start, normal);
    // The order of this list is the order of the last three arguments. Pointers are used so that
    // the angles are not copied.
    for (const vekAngle* angle : {&delta, &surfaceAngle, &step})
    {
        text += ",";
        written = AppendAngle(text, angle->GetDegrees()) && written;
    }
    return written ? text : vekString();
}
