/*
 * Matches names against a fixed list and translates rotation angles between the I++ order and the
 * geometry order. Both angle methods pass EULER_ORDER and swap the first two angles, so a change
 * to one must be mirrored in the other for a round trip to hold.
 */
#include "vekIPPCoordinateSystem.h"

#include "vekCoordinateSystem.h"
#include "vekCyclicRange.h"
#include "vekString.h"

const char* const vekIPPCoordinateSystem::EULER_ORDER = "ZXZr";

bool vekIPPCoordinateSystem::IsCsyName(const vekString& name)
{
    static const char* const names[] = {"MachineCsy", "PartCsy", "JogMoveCsy", "JogDisplayCsy", "ToolOffsetCsy", "MultipleArmCsy"};
    for (const char* known : names)
    {
        if (name == known)
            return true;
    }
    return false;
}

void vekIPPCoordinateSystem::GetEulerAngles(const vekCoordinateSystem& csy, double* first, double* second,
                                            double* third, bool alternative)
{
    if (!first || !second || !third)
        return;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (!csy.GetEulerAngles(a, b, c, vekString::Literal(EULER_ORDER), alternative))
        return;
    // Geometry angles of -90, 30 and 10 leave as first 30, second 270 and third 10.
    const vekCyclicRange turn(0.0, 360.0);
    *second = turn.ConvertToRangeINCL(a);
    *first = turn.ConvertToRangeINCL(b);
    *third = turn.ConvertToRangeINCL(c);
}

void vekIPPCoordinateSystem::SetEulerAngles(vekCoordinateSystem& csy, double first, double second, double third)
{
    csy.SetEulerAngles(second, first, third, vekString::Literal(EULER_ORDER));
}
