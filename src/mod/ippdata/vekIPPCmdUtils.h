#pragma once
// Small helpers of I++ command arguments: copying the axes and head angles that an
// argument mask names, and the codes of head-touch types and head types.
//
// An argument mask has one bit per argument of a command: bit 1 X, 2 Y, 3 Z, 5 head angle
// A, 6 head angle B.

#include "vekMask.h"

class vekCoordinate;
class vekHeadAngle;
class vekString;

inline const vekMask vekIPPCMD_X(1);
inline const vekMask vekIPPCMD_Y(2);
inline const vekMask vekIPPCMD_Z(3);
inline const vekMask vekIPPCMD_A(5);
inline const vekMask vekIPPCMD_B(6);

class vekIPPCmdUtils
{
public:
    // Copies X, Y and Z from source to target for each of them the mask names; true when
    // any was copied (also when it was equal already), false with the target unchanged.
    static bool ApplyPoint(const vekMask& mask, const vekCoordinate& source, vekCoordinate& target);
    // Hands A (bit 5) and then B (bit 6) of the source to the target's setters; true when
    // any was handed, false with the target unchanged.
    static bool ApplyHeadAngles(const vekMask& mask, const vekHeadAngle& source, vekHeadAngle& target);
    // 0 to 3 unchanged; anything else -1.
    static int GetHeadTouchType(int value);
    // "FixedHead" 0, "FixedQuill" 1, "AllAxes" 2, ignoring case; anything else -1.
    static int GetHeadType(const vekString& name);

    // The same operations under the names the command layer's tests use.
    static bool UpdateCoordinate(const vekMask& mask, const vekCoordinate& source, vekCoordinate& target)
    {
        return ApplyPoint(mask, source, target);
    }
    static bool UpdateHeadAngle(const vekMask& mask, const vekHeadAngle& source, vekHeadAngle& target)
    {
        return ApplyHeadAngles(mask, source, target);
    }
    static int HeadTouchTypeFromInt(int value) { return GetHeadTouchType(value); }
    static int HeadTouchTypeFromText(const vekString& name) { return GetHeadType(name); }
};
