#pragma once
// One step of a machine path: a target point with a direction, an optional head
// orientation, an optional rotary W position, speeds, a blend flag, an execution mask and
// a kind (intermediate positioning move, touch point, ...). A move is a value: copies are
// independent, including its extra named values.

#include "vekClassBase.h"
#include "vekHeadOrientation.h"
#include "vekMask.h"
#include "vekVPoint.h"

#include <memory>

class vekParameterList;

// Execution masks: how a move is to be executed. Masks combine by OR.
extern const vekMask vekMoveExecNone;
extern const vekMask vekMoveExecBlocking;
extern const vekMask vekMoveExecAddToolOffset;
extern const vekMask vekMoveExecAddToolOffsetZOnly;

// Persistent as "vekMove" with the members Type, Move, HeadOrientation, MoveHead,
// MoveMachine, MoveW, WPosition, HeadMoveSpeed, Blend, HasOrientation, MoveSpeed and
// MoveAccel.
class vekMove : public vekClassBase
{
public:
    // Move kinds: single bits.
    enum Type
    {
        USER_INTERMEDIATE = 1,
        AUTO_INTERMEDIATE = 2,
        INTERMEDIATE = 4,
        TOUCH_TRIGGER_POINT = 8,
        NULLING_TRIGGER_POINT = 16,
        TOUCH_SCAN_POINT = 32,
        SCAN_INTERMEDIATE = 64,
        ORIENTATION_CHANGE = 128,
        AUTO_ORIENTATION = 256,
        APPROACH_LINK = 512,
        APPROACH_LINK_2 = 1024,
        RETRACT_LINK = 2048,
        HEAD_TOUCH = 4096
    };

    vekMove();
    explicit vekMove(int type);
    // The point with vector (0, 0, 1); moves the machine.
    vekMove(int type, const vekCoordinate& point);
    // As above and turns the head to the orientation.
    vekMove(int type, const vekCoordinate& point, const vekHeadOrientation& orientation);
    // Only turns the head.
    vekMove(int type, const vekHeadOrientation& orientation);
    // The point with a meaningful direction; moves the machine.
    vekMove(int type, const vekCoordinate& point, const vekVector& vector);
    vekMove(int type, const vekVPoint& target);
    vekMove(int type, const vekCoordinate& point, const vekMask& executionMask);
    // The target and orientation are kept, but the head is not marked to turn.
    vekMove(int type, const vekVPoint& target, const vekHeadOrientation& orientation);
    vekMove(const vekMove& other);
    vekMove& operator=(const vekMove& other);
    ~vekMove() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    bool operator==(const vekMove& other) const;
    bool operator!=(const vekMove& other) const { return !(*this == other); }

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const vekVPoint& GetTarget() const { return m_move; }
    // Copies the target; the machine moves and the direction counts.
    void SetTarget(const vekVPoint& target);
    void Set(int type, const vekVPoint& target);
    const vekCoordinate& GetPosition() const { return m_move.GetPoint(); }
    void SetPosition(const vekCoordinate& point, bool moveMachine);
    const vekVector& GetVector() const { return m_move.GetVector(); }
    void SetVector(const vekVector& vector);
    const vekHeadOrientation& GetHeadOrientation() const { return m_headOrientation; }
    vekHeadOrientation& GetHeadOrientation() { return m_headOrientation; }
    void SetHeadOrientation(const vekHeadOrientation& orientation, bool moveHead);
    // The orientation whose stylus points along the probing direction `vector`, on a
    // continuous-looking head (both axes -180 to 180, steps 0.01). The head is marked to
    // turn only when the orientation was found within tolerance; otherwise the move holds
    // no head move and keeps its orientation.
    bool SetHeadOrientationFromVector(const vekVector& vector);
    bool GetMoveHead() const { return m_moveHead; }
    void ClearMoveHead() { m_moveHead = false; }
    bool GetMoveMachine() const { return m_moveMachine; }
    void SetMoveMachine(bool moveMachine) { m_moveMachine = moveMachine; }
    bool GetMoveW() const { return m_moveW; }
    double GetWPosition() const { return m_wPosition; }
    void SetWPosition(double w);
    void ClearMoveW() { m_moveW = false; }
    double GetHeadMoveSpeed() const { return m_headMoveSpeed; }
    void SetHeadMoveSpeed(double speed) { m_headMoveSpeed = speed; }
    bool GetBlend() const { return m_blend; }
    void SetBlend(bool blend) { m_blend = blend; }
    bool GetHasOrientation() const { return m_hasOrientation; }
    double GetMoveSpeed() const { return m_moveSpeed; }
    void SetMoveSpeed(double speed) { m_moveSpeed = speed; }
    double GetMoveAccel() const { return m_moveAccel; }
    void SetMoveAccel(double accel) { m_moveAccel = accel; }
    void GetSpeeds(double& speed, double& accel) const;
    const vekMask& GetExecutionMask() const { return m_executionMask; }
    void SetExecutionMask(const vekMask& mask) { m_executionMask = mask; }

    bool HasAxisMove() const { return m_moveHead || m_moveMachine || m_moveW; }
    static bool IsMeasuringType(int type);
    static bool IsIntermediateType(int type);
    bool IsMeasuringMove() const { return IsMeasuringType(m_type); }
    bool IsIntermediateMove() const { return IsIntermediateType(m_type); }
    // The kind's text; empty for 4 and for values that are no kind.
    static const char* TypeName(int type);
    const char* GetTypeName() const { return TypeName(m_type); }

    // Sets a named value, creating the extra list on first use.
    void SetExtraValue(const char* name, double value);
    // False, value untouched, when there is no list or no value of that name.
    bool GetExtraValue(const char* name, double& value) const;
    bool HasExtraData() const { return m_extraData != nullptr; }
    const vekParameterList* GetExtraData() const { return m_extraData.get(); }

    // The Z limit when the Z speed of the step from `from` at `speed` exceeds it, else the
    // speed.
    double CapSpeedToZLimit(double speed, double zLimit, const vekCoordinate& from) const;

private:
    int32_t m_type;
    vekVPoint m_move;
    vekHeadOrientation m_headOrientation;
    bool m_moveHead = false;
    bool m_moveMachine = false;
    bool m_moveW = false;
    double m_wPosition = 0.0;
    double m_headMoveSpeed = 0.0;
    bool m_blend = true;
    bool m_hasOrientation = false;
    double m_moveSpeed = 0.0;
    double m_moveAccel = 0.0;
    vekMask m_executionMask;
    std::unique_ptr<vekParameterList> m_extraData;

    static const vekMemberTableEntry s_memberTable[];
};
