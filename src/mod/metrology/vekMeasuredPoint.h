#pragma once
// What a probe touch delivers: the touch point on the part, the approach point on the probe
// side of it, the tip radius, the rotary-table angle W, three rotational corrections, the
// I++ flags IJKAct and Q and, optionally, the head angle at the time of the touch.
//
// The attack vector runs from the approach point to the touch point (the probing
// direction); the surface normal from the touch point to the approach point. Reference
// counted: a new point holds no reference; collections and smart pointers take one each.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekRefCountedBase.h"
#include "vekVector.h"

#include <cstdint>
#include <memory>

class vekCoordinateSystem;
class vekHeadAngle;

// Persistent as "vekMeasuredPoint" with the members TouchPoint, ApproachPoint, TipRadius and
// W; corrections, flags and the head angle are not saved.
class vekMeasuredPoint : public vekClassBase, public vekRefCountedBase
{
public:
    // Everything 0, IJKAct 1, no head angle.
    vekMeasuredPoint();
    vekMeasuredPoint(const vekCoordinate& touch, const vekCoordinate& approach, double tipRadius);
    vekMeasuredPoint(const vekCoordinate& touch, const vekCoordinate& approach, double tipRadius, double rotaryW);
    // The approach lies the tip radius along the unit normal from the touch point (1 when
    // the radius lies within 1e-9 of 0; a negative radius is used as it is).
    vekMeasuredPoint(const vekCoordinate& touch, const vekVector& normal, double tipRadius, double rotaryW);
    // As above, with a copy of the head angle and Q.
    vekMeasuredPoint(const vekCoordinate& touch, const vekVector& normal, double tipRadius,
                     const vekHeadAngle& headAngle, double rotaryW, int16_t q);
    vekMeasuredPoint(const vekMeasuredPoint& other);
    // Copies everything but the reference count; the head angle is copied or dropped with
    // the source's.
    vekMeasuredPoint& operator=(const vekMeasuredPoint& other);
    void CopyFrom(const vekMeasuredPoint& other) { *this = other; }
    ~vekMeasuredPoint() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    vekCoordinate& GetTouchPoint() { return m_touch; }
    const vekCoordinate& GetTouchPointConst() const { return m_touch; }
    void SetTouchPoint(const vekCoordinate& touch) { m_touch = touch; }
    vekCoordinate& GetApproachPoint() { return m_approach; }
    const vekCoordinate& GetApproachPointConst() const { return m_approach; }
    void SetApproachPoint(const vekCoordinate& approach) { m_approach = approach; }
    double GetTipRadius() const { return m_tipRadius; }
    void SetTipRadius(double radius) { m_tipRadius = radius; }
    double GetRotaryW() const { return m_rotaryW; }
    void SetRotaryW(double w) { m_rotaryW = w; }
    void SetRotationalCorrections(double a, double b, double c);
    double GetRotationalCorrectionA() const { return m_correctionA; }
    double GetRotationalCorrectionB() const { return m_correctionB; }
    double GetRotationalCorrectionC() const { return m_correctionC; }
    int GetIJKAct() const { return m_ijkAct; }
    void SetIJKAct(int ijkAct) { m_ijkAct = ijkAct; }
    int16_t GetQ() const { return m_q; }
    void SetQ(int16_t q) { m_q = q; }

    // The head angle, made (A = B = C = 0, not calibrated) on first use.
    vekHeadAngle& GetHeadAngle();
    bool HasHeadAngle() const { return m_headAngle != nullptr; }
    double GetToolA();
    double GetToolB();
    double GetToolC();
    void SetToolA(double a);
    void SetToolB(double b);
    void SetToolC(double c);

    // unit(touch - approach); the unnormalised (invalid) difference when the points coincide.
    vekVector GetAttackVector() const;
    // unit(approach - touch), the same rule.
    vekVector GetSurfaceNormal() const;
    // The approach moves to the touch point, then along a valid normal by the tip radius,
    // or by 0.1 when the radius is not above 1e-9.
    void SetSurfaceNormal(const vekVector& normal);
    // Only while approach and touch coincide: the approach moves 0.1 against the direction.
    void SetDefaultApproach(const vekVector& direction);

    // Approach, then touch point, into the system (from its parent) or out of it.
    void TransformToCsy(const vekCoordinateSystem& system);
    void TransformFromCsy(const vekCoordinateSystem& system);

    // Touch and approach points within 1e-9; tip radius, W and corrections exactly equal.
    // Head angle, IJKAct and Q are not compared.
    bool IsEqual(const vekMeasuredPoint& other) const;

private:
    vekCoordinate m_touch;
    vekCoordinate m_approach;
    double m_tipRadius = 0.0;
    double m_rotaryW = 0.0;
    double m_correctionA = 0.0;
    double m_correctionB = 0.0;
    double m_correctionC = 0.0;
    int32_t m_ijkAct = 1;
    int16_t m_q = 0;
    std::unique_ptr<vekHeadAngle> m_headAngle;

    static const vekMemberTableEntry s_memberTable[];

    // Approach = touch moved along unit(normal) by the tip radius, or 1 for a radius within
    // 1e-9 of 0.
    void PlaceApproach(const vekVector& normal);
};
