#pragma once
// Maps each nominal point onto the measured polyline: the nearest point of any segment to
// the nominal moved by the offset along its vector, with the candidate's vector blended
// between the segment ends. Candidates off the nominal's and the candidate's own vector
// count up to four times their distance per factor, so points in the direction of the
// vectors win. With fewer than two measured points each result is a default vpoint.
#include "vekVPointCalc.h"

class vekCoordinate;
class vekVPoint;
class vekVector;

class vekVPointCalcLinear : public vekVPointCalc
{
public:
    vekVPointCalcLinear() = default;
    ~vekVPointCalcLinear() override;
    // Appends exactly one point per nominal; answers true.
    bool Calculate(const vekVPointCO& nominals, const vekVPointCO& measured, double offset, vekVPointCO& out) override;
    // The factor (2 - |vector . unit(from -> to)|)^2 that weighs a candidate at to seen from
    // from; 1 when the two points coincide.
    static double DirectionWeight(const vekVector& vector, const vekCoordinate& from, const vekCoordinate& to);
};
