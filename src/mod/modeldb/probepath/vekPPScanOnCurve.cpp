/*
 * Decides when a scan angle counts as set and maps start position names to codes and back through
 * one table.
 */
#include "vekPPScanOnCurve.h"

#include <cmath>

VEK_PP_DEFINE_CLASS(vekPPScanOnCurve, vekProbePathItemList)

namespace
{
struct StartPosName
{
    const char* name;
    int code;
};
constexpr StartPosName s_startPosNames[] = {{"left", 1}, {"right", 2}, {"midtoleft", 3}, {"midtoright", 4}};
} // namespace

bool vekPPScanOnCurve::IsAngleSet(double angle)
{
    // The default of -1000 fails the range test, so an untouched angle counts as unset; 0 fails
    // the last test.
    return angle > -180.0 && angle < 180.0 && std::fabs(angle) > 1e-9;
}

int vekPPScanOnCurve::StartPosFromText(const char* text)
{
    const vekString given(text);
    for (const StartPosName& row : s_startPosNames)
        if (given == row.name)
            return row.code;
    return 0;
}

vekString vekPPScanOnCurve::StartPosToText(int code)
{
    for (const StartPosName& row : s_startPosNames)
        if (row.code == code)
            return vekString(row.name);
    return vekString();
}
