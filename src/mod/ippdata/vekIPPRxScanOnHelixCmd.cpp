/*
 * Extends the nine shared scan values with three converted angles and the pitch.
 */
#include "vekIPPRxScanOnHelixCmd.h"

#include "vekCoordinate.h"
#include "vekString.h"
#include "vekVector.h"

#include <initializer_list>

// 180 divided by pi.
static constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

vekIPPRxScanOnHelixCmd::vekIPPRxScanOnHelixCmd() = default;

vekIPPRxScanOnHelixCmd::~vekIPPRxScanOnHelixCmd() = default;

vekString vekIPPRxScanOnHelixCmd::BuildArguments(const vekCoordinate& centre, const vekCoordinate& start,
                                                 const vekVector& normal, double delta, double surfaceAngle,
                                                 double step, double pitch) const
{
    vekString text;
    bool written = AppendPointsAndNormal(text, centre, start, normal);
    // Unlike the circle scan, the angles arrive as plain radians: 1.5707963 is written as 90
    // degrees. A caller passing degrees would get values about 57 times too large.
    for (const double radians : {delta, surfaceAngle, step})
    {
        text += ",";
        written = AppendAngle(text, radians * DEGREES_PER_RADIAN) && written;
    }
    text += ",";
    written = AppendLength(text, pitch) && written;
    return written ? text : vekString();
}
