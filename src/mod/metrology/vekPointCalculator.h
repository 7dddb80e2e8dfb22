#pragma once
// Places points with surface normals on a helix over a cone.

class vekCone;
class vekVPointCO;

class vekPointCalculator
{
public:
    vekPointCalculator() = default;
    virtual ~vekPointCalculator();

    // Appends count points, from the bottom circle to the top circle over the given turns,
    // each with the cone's surface normal (outward, reversed for material side 0).
    void CalcConePoints(const vekCone& cone, double turns, int count, vekVPointCO& points) const;
};
