#pragma once
// A disc: the flat circle of an arc, which may have an inner radius (default 0). The inner
// radius is neither saved nor scaled; the disc saves and loads as a vekArc.

#include "vekArc.h"

class vekDisc : public vekArc
{
public:
    vekDisc();
    vekDisc(const vekDisc& other);
    vekDisc& operator=(const vekDisc& other);
    ~vekDisc() override;

    double GetInnerRadius() const { return m_innerRadius; }
    void SetInnerRadius(double radius) { m_innerRadius = radius; }

    // A box of height 0 and 2 x radius wide and deep at the centre.
    vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const override;

private:
    double m_innerRadius = 0.0;
};
