#pragma once
// The coordinate systems that the I++ protocol names, and the "ZXZr" Euler angles with
// which I++ describes the rotation of a coordinate system.
//
// I++ gives the angles in the order (theta, psi, phi) while the geometry's "ZXZr" routine
// takes the first turn about Z first: the first two angles are swapped on the way in and
// out. Angles are degrees.

class vekCoordinateSystem;
class vekString;

class vekIPPCoordinateSystem
{
public:
    // True when the name is one of "MachineCsy", "PartCsy", "JogMoveCsy", "JogDisplayCsy",
    // "ToolOffsetCsy" and "MultipleArmCsy", ignoring case; false for anything else.
    static bool IsCsyName(const vekString& name);
    static bool IsIPPCsy(const vekString& name) { return IsCsyName(name); }

    // The rotation as I++ angles, each brought into [0, 360] (360 itself, and a value within
    // 1e-9 above it, stay 360). Nothing happens unless all three outputs are given, or when
    // the rotation has no Euler angles. alternative is handed to the geometry routine.
    static void GetEulerAngles(const vekCoordinateSystem& csy, double* first, double* second, double* third,
                               bool alternative);
    // Sets the rotation from I++ angles; the origin stays.
    static void SetEulerAngles(vekCoordinateSystem& csy, double first, double second, double third);

    // The order text of the I++ angles for the geometry routines.
    static const char* const EULER_ORDER;
};
