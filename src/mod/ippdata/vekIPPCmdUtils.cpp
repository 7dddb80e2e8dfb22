/*
 * Copies just those axes or angles of a command that its mask names, leaving the others of the
 * target as they were, and turns head types into their codes or -1.
 */
#include "vekIPPCmdUtils.h"

#include "vekCoordinate.h"
#include "vekHeadAngle.h"
#include "vekString.h"

bool vekIPPCmdUtils::ApplyPoint(const vekMask& mask, const vekCoordinate& source, vekCoordinate& target)
{
    bool copied = false;
    if (mask.HasAny(vekIPPCMD_X))
    {
        target.SetX(source.GetX());
        copied = true;
    }
    if (mask.HasAny(vekIPPCMD_Y))
    {
        target.SetY(source.GetY());
        copied = true;
    }
    if (mask.HasAny(vekIPPCMD_Z))
    {
        target.SetZ(source.GetZ());
        copied = true;
    }
    return copied;
}

// A goes before B, each through its own setter; the result tells that a value was handed over, not
// that the target changed.
bool vekIPPCmdUtils::ApplyHeadAngles(const vekMask& mask, const vekHeadAngle& source, vekHeadAngle& target)
{
    bool handed = false;
    if (mask.HasAny(vekIPPCMD_A))
    {
        target.SetA(source.GetA());
        handed = true;
    }
    if (mask.HasAny(vekIPPCMD_B))
    {
        target.SetB(source.GetB());
        handed = true;
    }
    return handed;
}

int vekIPPCmdUtils::GetHeadTouchType(int value)
{
    return value >= 0 && value <= 3 ? value : -1;
}

int vekIPPCmdUtils::GetHeadType(const vekString& name)
{
    // The position in this array is the code returned, so the order must stay: "allaxes" gives 2.
    static const char* const names[] = {"FixedHead", "FixedQuill", "AllAxes"};
    for (int i = 0; i < 3; ++i)
    {
        if (name == names[i])
            return i;
    }
    return -1;
}
