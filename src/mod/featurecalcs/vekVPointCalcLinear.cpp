/*
 * Finds for each nominal the measured segment point with the smallest weighted distance. The
 * search starts from the nominal moved by the offset, while the weights look along both the
 * candidate's and the nominal's vector, so a near point off to the side can lose to a farther one
 * straight ahead.
 */
#include "vekVPointCalcLinear.h"

#include "vekMaths.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include <cmath>

vekVPointCalcLinear::~vekVPointCalcLinear() = default;

double vekVPointCalcLinear::DirectionWeight(const vekVector& vector, const vekCoordinate& from, const vekCoordinate& to)
{
    vekVector unit;
    if (!from.GetVectorTo(to, unit))
        return 1.0;
    // The absolute value ignores the vector's sense: a candidate along the vector weighs 1, one at
    // 60 degrees 2.25 and one at right angles 4.
    const double factor = 2.0 - std::fabs(vector.Dot(unit));
    return factor * factor;
}

bool vekVPointCalcLinear::Calculate(const vekVPointCO& nominals, const vekVPointCO& measured, double offset,
                                    vekVPointCO& out)
{
    const int segments = measured.GetCount() - 1;
    for (int n = 0; n < nominals.GetCount(); ++n)
    {
        const vekVPoint& nominal = nominals.Get(n);
        vekVPoint moved(nominal);
        moved.Slide(offset);
        double best = 1e9;
        vekVPoint result;
        for (int j = 0; j < segments; ++j)
        {
            vekVPoint candidate;
            double d = vekMaths::NearestOnSegment(moved, measured.Get(j), measured.Get(j + 1), candidate);
            d *= DirectionWeight(candidate.GetVector(), moved.GetPoint(), candidate.GetPoint());
            // This weight is seen from the unmoved nominal, the one before from the moved point. A
            // distance of 2 square to both vectors counts as 32.
            d *= DirectionWeight(nominal.GetVector(), nominal.GetPoint(), candidate.GetPoint());
            // On equal distances the earlier segment stays.
            if (best > d)
            {
                result = candidate;
                best = d;
            }
        }
        out.Add(result);
    }
    return true;
}
