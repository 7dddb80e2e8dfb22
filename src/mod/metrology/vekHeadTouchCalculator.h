#pragma once
// Turns one head-touch request (a surface point with its normal and an identifier) into
// approach, search and retract moves, each a head turn, a machine move or both, by the
// head-touch type of the move parameters: 0 FixedHead, 1 FixedQuill, 2 AllAxes,
// 3 3AxisMoveToHeadTouch, 4 TipCorrect (towards a target orientation only). The tip swings
// on a sphere of the probe length about the head centre.
//
// Each call appends its moves to the caller's list and updates the caller's tip and head
// angle. A call that fails leaves the list, the tip and the head angle as they were before
// it, and answers an error of code VEK_ERROR_RANGE with a hint.

#include "vekError.h"

class vekCoordinate;
class vekHeadAngle;
class vekHeadOrientation;
class vekHeadTouchInfo;
class vekMoveCO;
class vekMoveParameters;
class vekVPoint;

class vekHeadTouchCalculator
{
public:
    enum HeadTouchType
    {
        FIXED_HEAD = 0,
        FIXED_QUILL = 1,
        ALL_AXES = 2,
        THREE_AXIS_MOVE_TO_HEAD_TOUCH = 3,
        TIP_CORRECT = 4
    };

    // The info is not owned and must outlive the calculator.
    explicit vekHeadTouchCalculator(vekHeadTouchInfo* info);
    vekHeadTouchCalculator(const vekHeadTouchCalculator&) = delete;
    vekHeadTouchCalculator& operator=(const vekHeadTouchCalculator&) = delete;
    virtual ~vekHeadTouchCalculator();

    vekError CalcHeadTouchMoves(const vekVPoint& touch, int id, vekMoveCO& moves, vekCoordinate& tip,
                                vekHeadOrientation& angle);
    // For a caller that prescribes the head orientation of the touch.
    vekError CalcHeadTouchMovesToTarget(const vekVPoint& touch, const vekHeadOrientation& target, int id,
                                        vekMoveCO& moves, vekCoordinate& tip, vekHeadOrientation& current);
    // Switches to FixedHead when the approach would need a head tilt within the too-close
    // zone, to AllAxes within the mid zone; only when the zone check is on (configured type
    // not AllAxes and a multiplier above 0).
    void UpdateHeadTouchType(vekMoveParameters& moveParameters, const vekVPoint& touch, bool towardsTarget,
                             const vekHeadOrientation& orientation);

    // Building blocks, public for their tests.
    // The touch point swung about the head centre so that the chord to it is |x|: positive x
    // off the surface, negative into it. Error when the chord exceeds the probe's reach
    // (|x| > 2 L) or the normal lies along the probe.
    vekError CalcSwingPoint(const vekVPoint& touch, const vekCoordinate& centre, double x, vekCoordinate& out) const;
    vekError CalcTouchHeadAngles(const vekCoordinate& tip, const vekVPoint& touch, const vekCoordinate& centre,
                                 const vekHeadAngle& reference, vekHeadOrientation& out) const;
    vekError CalcTouchPosition(const vekVPoint& touch, const vekCoordinate& centre, double x,
                               const vekHeadAngle& reference, vekCoordinate& tip, vekHeadOrientation& angle) const;
    // 10 for TipCorrect or with the narrow switch, else 90.
    double GetBTolerance() const;
    // The angle between probe and surface normal must lie within 20 to 160 degrees.
    vekError CheckContactAngle(const vekVPoint& touch, const vekCoordinate& centre) const;
    // The touch point must lie within the search distance of the probe's sphere; the centre
    // is then moved so that it lies on it.
    vekError CheckRadialDistance(const vekVPoint& touch, vekCoordinate& centre) const;
    // Whether the FixedQuill approach hangs nearly straight below the head centre.
    bool IsCriticalApproach(const vekVPoint& touch) const;
    // Zone of a head tilt: 0 too close, 1 mid, 2 beyond.
    int GetApproachZone(double a) const;

private:
    vekError Calc(const vekVPoint& touch, int id, vekMoveCO& moves, vekCoordinate& tip, vekHeadOrientation& angle);
    vekError CalcToTarget(const vekVPoint& touch, const vekHeadOrientation& target, int id, vekMoveCO& moves,
                          vekCoordinate& tip, vekHeadOrientation& current);
    vekError CalcCriticalFixedQuillTouch(const vekVPoint& touch, int id, vekMoveCO& moves, vekCoordinate& tip,
                                         vekHeadOrientation& angle);
    void MoveCentreToReach(const vekCoordinate& point, vekCoordinate& centre) const;
    vekCoordinate HeadCentreFor(const vekCoordinate& tip, const vekHeadAngle& angle) const;
    vekError GenerateHeadTurnApproach(const vekVPoint& touch, const vekCoordinate& centre, double x,
                                      vekMoveCO& moves, vekCoordinate& tip, vekHeadOrientation& angle) const;
    vekError GenerateSearch(const vekVPoint& touch, int id, const vekCoordinate& centre, vekHeadOrientation& angle,
                            vekMoveCO& moves) const;
    vekError GenerateRetract(const vekVPoint& touch, const vekCoordinate& centre, vekMoveCO& moves,
                             vekCoordinate& tip, vekHeadOrientation& angle) const;
    vekError GenerateMoveToHeadCentre(const vekVPoint& touch, vekCoordinate& centre, vekMoveCO& moves,
                                      vekCoordinate& tip, vekHeadOrientation& angle) const;
    vekError PlaceForTargetHO(const vekVPoint& touch, const vekHeadOrientation& target, vekCoordinate& tip,
                              vekCoordinate& centre) const;
    vekError MoveToTargetHO(const vekVPoint& touch, const vekHeadOrientation& target, vekMoveCO& moves,
                            vekCoordinate& tip, vekHeadOrientation& current, vekCoordinate& centre) const;
    // The approach head angle of the touch without generating moves.
    vekError CalcApproachAngle(const vekVPoint& touch, bool towardsTarget, const vekHeadOrientation& orientation,
                               int type, vekHeadOrientation& approach) const;
    const vekMoveParameters& Params() const;

    vekHeadTouchInfo* m_info;
    // The head-touch type of the running calculation (the info's parameters, or a copy).
    const vekMoveParameters* m_params = nullptr;
};
