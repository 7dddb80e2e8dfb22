#pragma once
// Chooses the A and B angles of an indexing probe head for a wanted probing or scanning
// direction, limits and rounds them with the head's axis limits, and hands approach and
// sweep moves to a position handler.
//
// Directions are unit vectors in machine coordinates: the stylus vector points from the
// head to the tip; the tool axis (primary vector) is its reverse; the secondary vector
// fixes the rotation about the stylus and only decides B when the stylus hangs along the
// head's B axis. Angles are degrees unless stated.
//
// An operation that fails (answers false or an error) leaves the orientation it was given
// with the angles it held before the call: the angles of a failed computation are never
// presented as a result.
//
// The head mount (vekHeadOrientation) is read whole at each step; change it between
// calculations, not while one runs on another thread.

#include "vekError.h"
#include "vekHeadGeometry.h"
#include "vekMeasMethodParamsPTR.h"
#include "vekRefCountedBase.h"

class vekAngle;
class vekCoordinate;
class vekCyclicRange;
class vekHeadAngle;
class vekHeadAngleCalculatorInfo;
class vekHeadOrientation;
class vekPositionHandler;
class vekRange;
class vekVector;
class vekVPoint;

class vekHeadAngleCalculator : public vekRefCountedBase
{
public:
    // A default geometry and new parameters (auto-calc false, radius 3, angles 1, 30, 5).
    vekHeadAngleCalculator();
    // Copies the geometry and shares the parameters (new default ones for a null pointer).
    vekHeadAngleCalculator(const vekHeadGeometry& geometry, const vekMeasMethodParamsPTR& params);
    vekHeadAngleCalculator(const vekHeadAngleCalculator&) = delete;
    vekHeadAngleCalculator& operator=(const vekHeadAngleCalculator&) = delete;
    ~vekHeadAngleCalculator() override;

    // Copies the limits and the probe length (not the offset).
    void SetHeadGeometry(const vekHeadGeometry& geometry);
    const vekMeasMethodParamsPTR& GetMeasMethodParams() const { return m_params; }

    // Moves: an approach point the distance away from the feature axis (towards it when
    // reversed), oriented so that the head's rotation point lies on the axis, handed to the
    // position handler as an "Auto Intermediate" move. Errors: no position handler; the
    // point out of the probe's reach.
    virtual vekError CalcApproachMove(const vekVPoint& feature, const vekVPoint& target, double distance, bool reverse);
    virtual vekPositionHandler* GetPositionHandler() const { return m_positionHandler; }
    virtual const vekHeadGeometry& GetHeadGeometry() const { return m_geometry; }
    // The stylus vector that puts the head's rotation point on the feature axis; false when
    // the tip is out of reach or the angles out of tolerance.
    virtual bool HeadAnglesFromFeatureAxis(const vekCoordinate& point, const vekVector& axis, const vekCoordinate& tip,
                                           vekHeadOrientation& orientation);
    virtual bool HeadAnglesFromFeatureAxisNear(const vekCoordinate& point, const vekVector& axis,
                                               const vekCoordinate& tip, double a, double b,
                                               vekHeadOrientation& orientation);
    virtual bool HeadAnglesFromStylusVector(const vekVector& v, vekHeadOrientation& orientation);
    virtual bool HeadAnglesFromStylusVectorNear(const vekVector& v, double a, double b,
                                                vekHeadOrientation& orientation);
    // The tip moved back along the stylus vector of (A, B) by the probe length.
    virtual void CalcHeadRotationPoint(const vekCoordinate& tip, double a, double b, vekCoordinate& point) const;
    virtual void StylusVectorFromHeadAngles(double a, double b, vekVector& vector) const;
    virtual bool CalcHeadAngles(const vekVector& stylus, const vekVector& toolAxis, const vekVector& secondary,
                                vekHeadOrientation& orientation, double primaryTolerance, double secondaryTolerance);
    virtual bool AreOrientationsDifferent(const vekVector& stylus, const vekHeadOrientation& o1,
                                          const vekHeadOrientation& o2) const;
    // A "Touch Scan Point" move at the target, the probe tilted from the surface normal by
    // `tilt` towards the target. Errors as CalcApproachMove.
    virtual vekError CalcSweepMove(const vekVPoint& surface, const vekVPoint& target, bool reverse,
                                   const vekAngle& tilt, bool fixedTilt);
    virtual vekError CalcApproachMoveNear(const vekVPoint& feature, const vekVPoint& target, double distance,
                                          bool reverse, const vekHeadAngle& reference);
    // Probe length, limits and offset of the info's geometry and its parameters; answers
    // the auto-calc flag.
    virtual bool Configure(const vekHeadAngleCalculatorInfo& info);
    // Replaces the candidate by (-A, B - 180) when its B is more than a quarter turn from
    // the reference's, and only then when that lies inside the limits. Always 0.
    virtual int SelectHeadAnglesMaintainingB(const vekHeadAngle& reference, vekHeadOrientation& candidate,
                                             const vekRange& aRange, const vekCyclicRange& bRange, double tolerance);
    virtual void SetPositionHandler(vekPositionHandler* handler) { m_positionHandler = handler; }
    // atan(0.4 / probe length), degrees.
    virtual double GetTipClearanceAngle() const;
    virtual vekCoordinate GetTipOffset(const vekHeadOrientation& orientation) const;

    // The point on the axis through `point` at the probe length from the tip. Error
    // vekMETROLOGY_HEAD_ORIENTATION when the tip lies farther than the probe length from the
    // point.
    vekError CalcRotationPointOnAxis(const vekCoordinate& point, const vekVector& axis, const vekCoordinate& tip,
                                     vekCoordinate& rotationPoint) const;

    // Head angles from directions.
    bool HeadAnglesFromVectors(const vekVector& v, const vekVector& w, vekHeadOrientation& orientation,
                               double primaryTolerance, double secondaryTolerance);
    // As HeadAnglesFromVectors, B taken from the secondary while |A| is below the threshold.
    bool CalcHeadAnglesWithThreshold(const vekVector& v, const vekVector& w, vekHeadOrientation& orientation,
                                     const vekAngle& primaryTolerance, const vekAngle& secondaryTolerance,
                                     const vekAngle& threshold);
    void HeadAnglesFromToolVectors(const vekVector& stylus, const vekVector& toolAxis, const vekVector& secondary,
                                   vekHeadOrientation& orientation) const;
    static void TransformForStylus(const vekVector& stylus, const vekVector& stylusSecondary, vekVector& primary,
                                   vekVector& secondary);
    static void RawHeadAngles(const vekVector& v, const vekVector& w, vekHeadOrientation& orientation);
    static void RawHeadAnglesWithThreshold(const vekVector& v, const vekVector& w, vekHeadOrientation& orientation,
                                           double threshold);
    static void RoundToIncrements(vekHeadOrientation& orientation, const vekHeadAngleInfo& limits);
    static bool CheckAngles(const vekVector& stylus, const vekVector& wantedPrimary, const vekVector& wantedSecondary,
                            const vekHeadOrientation& orientation, const vekHeadAngleInfo& limits,
                            double primaryTolerance, double secondaryTolerance);

    // Selection. Mode 1 takes the tool vectors as they are, without the secondary checks.
    // Errors: vekMETROLOGY_HEAD_ORIENTATION out of the limits, vekMETROLOGY_BAD_SECONDARY_VECTOR
    // secondary not valid for the primary.
    vekError SelectHeadOrientationFromToolAlignment(const vekVector& stylus, const vekVector& toolAxis,
                                                    const vekVector& secondary, const vekHeadAngle& reference,
                                                    vekHeadOrientation& orientation, int mode);
    // At the B end stop (B equivalent to the range maximum) the end value nearer the
    // reference's B. Never an error.
    vekError SelectBestOfEqualBAngles(vekHeadOrientation& candidate, const vekHeadAngle& reference) const;
    static vekError IsSecondaryVectorValid(const vekVector& primary, const vekVector& secondary,
                                           const vekVector& requestedSecondary);
    void FlipHeadAngles(vekHeadOrientation& orientation) const;
    bool AreBAnglesEquivalent(double b1, double b2) const;

    // Sweeps.
    // False, the orientation unchanged, when the tilted probe is beyond the A limits.
    bool CalcScanOrientation(const vekAngle& tilt, const vekVPoint& surface, const vekCoordinate& point, bool reverse,
                             vekHeadOrientation& orientation);
    vekAngle LimitScanTilt(double currentA, double aMaximum, const vekAngle& normalAngle, const vekAngle& tilt,
                           bool fixedTilt) const;

    // Tests used by callers.
    bool IsWithinCriticalAngle(const vekCoordinate& point, const vekVPoint& feature) const;
    bool IsRetractPointValid(const vekCoordinate& tip, const vekCoordinate& retract,
                             const vekHeadAngle& orientation) const;
    // Each angle rounded to its index step (increment 0) and clamped to its range. False,
    // `nearest` untouched, when a step is zero or unset.
    static bool NearestIndexedHeadAngle(const vekHeadAngle& angle, const vekHeadAngleInfo& limits,
                                        vekHeadAngle& nearest);
    // Same position: B 180 and -180 differ on an indexed head and match on a continuous one.
    static bool AreHeadAnglesEquivalent(const vekHeadAngle& h1, const vekHeadAngle& h2, const vekHeadAngleInfo& limits);
    static bool IsWithinTolerance(const vekHeadAngle& h1, const vekHeadAngle& h2, const vekHeadAngleInfo& limits,
                                  double tolerance);

private:
    vekPositionHandler* m_positionHandler = nullptr;
    vekHeadGeometry m_geometry;
    vekMeasMethodParamsPTR m_params;

    // The approach moves with the angles chosen by `solve`.
    template <class Solve>
    vekError ApproachMove(const vekVPoint& feature, const vekVPoint& target, double distance, bool reverse,
                          Solve solve);
    vekError CheckHandler() const;
};
