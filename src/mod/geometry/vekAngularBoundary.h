#pragma once
// A parametric boundary between two angles (their radians), trimmed at both ends by the
// angle that a distance subtends at a radius: an arc or a cylinder wall is then approached
// only inside its usable part.

#include "vekParametricBoundary.h"

class vekAngle;

class vekAngularBoundary : public vekParametricBoundary
{
public:
    // The usable parameters start at the parameter of the start angle moved by
    // distance / radius towards the end, and end as far from 1. A radius within 1e-9 of 0
    // counts as 1e-8.
    vekAngularBoundary(const vekAngle& start, const vekAngle& end, double distance, double radius);
    // Copies the four values of any parametric boundary.
    explicit vekAngularBoundary(const vekParametricBoundary& other);
    ~vekAngularBoundary() override;

    // angle = the angle at parameter t (not limited to the usable part); answers angle.
    vekAngle& GetAngle(vekAngle& angle, double t) const;
};
