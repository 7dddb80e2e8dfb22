/*
 * Chooses how many points the helix needs, has them placed on the cone, then sweeps the probe to
 * each in turn. The end of each sweep goes to the position handler as an on-surface profile
 * section carrying the scan speed, acceleration and pitch of the move parameters.
 */
#include "vekHelixToCurveConverter.h"

#include "vekCastError.h"
#include "vekCone.h"
#include "vekCylinderScanInfo.h"
#include "vekHeadAngleCalcPositionHandler.h"
#include "vekHeadAngleCalculator.h"
#include "vekMoveHandler.h"
#include "vekMoveParameters.h"
#include "vekPointCalculator.h"
#include "vekSurfaceProfileSection.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
const double WEAVE_LENGTH = 100.0;

// Points a full circle of radius r needs so that no chord leaves it by more than the deviation.
int CirclePointCount(double r, double deviation)
{
    // The cap keeps the ratio below from going negative; a deviation of r or more gives a
    // half-circle step and so the minimum of 3.
    deviation = std::min(deviation, r);
    // Arc length whose chord has its middle one deviation inside the circle: r = 10 and deviation
    // 0.1 give 2 * 10 * acos(0.99) = 2.83, and 62.83 / 2.83 = 22.2 rounds to 22 points.
    const double step = 2.0 * r * std::acos(std::clamp((r - deviation) / r, -1.0, 1.0));
    // Written as a negation so that NaN is caught along with 0, which a deviation lost in rounding
    // against r produces.
    if (!(step > 0.0))
        return 3;
    return std::max(3, ClampToIntReported(std::floor(2.0 * M_PI * r / step + 0.5), __FILE__, __LINE__));
}
} // namespace

vekHelixToCurveConverter::vekHelixToCurveConverter(vekPositionHandler* handler, vekMoveParameters* parameters,
                                                   vekCylinderScanInfo* request, const vekHeadAngleInfo& limits,
                                                   vekHeadAngleCalculator* calculator)
    : vekScanConverter(handler, parameters), m_request(request), m_limits(limits), m_calculator(calculator)
{
}

vekHelixToCurveConverter::~vekHelixToCurveConverter() = default;

bool vekHelixToCurveConverter::Convert()
{
    vekMoveParameters* parameters = GetMoveParameters();
    vekPositionHandler* handler = GetPositionHandler();
    if (!m_request || !m_calculator || !parameters || !handler)
        return false;
    const double stepW = m_request->GetStepW().GetRadians();
    // The sign of the step is ignored, so -10 degrees passes; 0 and NaN do not.
    if (!(std::fabs(stepW) > 0.0))
        return false;
    int n = ClampToIntReported(std::floor(std::fabs(m_request->GetDelta().GetRadians()) / std::fabs(stepW)), __FILE__,
                               __LINE__);
    // One more point than whole steps: a delta of 95 degrees at 10 degrees gives 9 steps and 10
    // points. The test keeps a count clamped to INT_MAX from overflowing.
    n = n < INT_MAX ? n + 1 : n;

    const vekCone cone = m_request->GetCone();
    // The tolerance can raise the count but not lower it.
    if (parameters->GetChordTolerance() > 0.0 && cone.GetRadius() > 0.0)
        n = std::max(n, CirclePointCount(cone.GetRadius(), parameters->GetChordTolerance()));

    vekVPointCO points;
    vekPointCalculator().CalcConePoints(cone, m_request->GetTurns(), n, points);

    const bool alternative = m_request->GetScanSpeed() != 0;
    const double speed = alternative ? parameters->GetAltScanSpeed() : parameters->GetScanSpeed();
    const double accel = alternative ? parameters->GetAltScanAccel() : parameters->GetScanAccel();
    const bool reverse = m_request->IsInner();
    const vekVPoint& centreAxis = m_request->GetCentreAxis();
    const vekAngle tilt(0, parameters->GetHelixHeadAngle());

    for (int i = 0; i < points.GetCount(); ++i)
    {
        vekVPoint point(points.Get(i));
        point.GetVectorRef().MakeOrthogonalTo(centreAxis.GetVector());

        vekMoveHandler moves;
        {
            // The block ends the life of the installed handler before the collected moves are read
            // or destroyed.
            vekHeadAngleCalcPositionHandler installed(m_calculator, &moves);
            m_calculator->CalcSweepMove(centreAxis, point, reverse, tilt, true);
        }
        const vekMove* last = moves.GetLastMove();
        // A point whose sweep yields no move is skipped, and the conversion still answers true.
        if (!last)
            continue;
        vekSurfaceProfileSection section(*last, 0.0, 0.0);
        section.SetPointPitch(parameters->GetPointPitch());
        section.SetWeaveLength(WEAVE_LENGTH);
        section.SetMoveSpeed(speed);
        section.SetMoveAccel(accel);
        section.SetTag(vekSurfaceProfileSection::ON_SURFACE);
        handler->AddScanMove(section);
    }
    return true;
}
