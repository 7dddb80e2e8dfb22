/*
 * Builds, copies, compares and persists one step of a machine path. Separate flags for head,
 * machine and W axis say which parts of the step are carried out; the constructors and most
 * setters raise the matching flag together with the value, so a stored position or orientation
 * alone does not mean that the axis moves. Copying and comparing both go through the fields one by
 * one, so a new field must be added to the assignment and to the equality test. Extra named values
 * live in a separate list that is created only when the first one is set.
 */
#include "vekMove.h"

#include "vekClassInfo.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadGeometry.h"
#include "vekMemberTableEntry.h"
#include "vekParameterList.h"

#include <cmath>

const vekMask vekMoveExecNone(0);
const vekMask vekMoveExecBlocking(1);
const vekMask vekMoveExecAddToolOffset(2);
const vekMask vekMoveExecAddToolOffsetZOnly(3);

const vekClassInfo vekMove::s_classInfo("vekMove", &vekMove::CreateDefault);

// The execution mask and the extra values have no entry here, so this table does not carry them.
// vekMemberEnd closes the list and has to stay last.
const vekMemberTableEntry vekMove::s_memberTable[] = {
    vekMemberInt<&vekMove::m_type>("Type"),
    vekMemberObject<&vekMove::m_move>("Move"),
    vekMemberObject<&vekMove::m_headOrientation>("HeadOrientation"),
    vekMemberBool<&vekMove::m_moveHead>("MoveHead"),
    vekMemberBool<&vekMove::m_moveMachine>("MoveMachine"),
    vekMemberBool<&vekMove::m_moveW>("MoveW"),
    vekMemberDouble<&vekMove::m_wPosition>("WPosition"),
    vekMemberDouble<&vekMove::m_headMoveSpeed>("HeadMoveSpeed"),
    vekMemberBool<&vekMove::m_blend>("Blend"),
    vekMemberBool<&vekMove::m_hasOrientation>("HasOrientation"),
    vekMemberDouble<&vekMove::m_moveSpeed>("MoveSpeed"),
    vekMemberDouble<&vekMove::m_moveAccel>("MoveAccel"),
    vekMemberEnd(),
};

vekClassBase* vekMove::CreateDefault()
{
    return new vekMove();
}

vekMove::vekMove() : m_type(USER_INTERMEDIATE)
{
}

// Sets the kind only. The three axis flags keep their default of false, so HasAxisMove is false
// until a setter raises one.
vekMove::vekMove(int type) : m_type(type)
{
}

vekMove::vekMove(int type, const vekCoordinate& point) : m_type(type), m_move(point), m_moveMachine(true)
{
}

vekMove::vekMove(int type, const vekCoordinate& point, const vekHeadOrientation& orientation)
    : m_type(type), m_move(point), m_moveHead(true), m_moveMachine(true)
{
    m_headOrientation.AssignAll(orientation);
}

vekMove::vekMove(int type, const vekHeadOrientation& orientation)
    : m_type(type), m_moveHead(true)
{
    m_headOrientation.AssignAll(orientation);
}

vekMove::vekMove(int type, const vekCoordinate& point, const vekVector& vector)
    : m_type(type), m_move(point, vector), m_moveMachine(true), m_hasOrientation(true)
{
}

vekMove::vekMove(int type, const vekVPoint& target)
    : m_type(type), m_move(target), m_moveMachine(true), m_hasOrientation(true)
{
}

// The direction is not marked as meaningful here: m_hasOrientation stays false, unlike in the
// constructors that take a vector or a vekVPoint.
vekMove::vekMove(int type, const vekCoordinate& point, const vekMask& executionMask)
    : m_type(type), m_move(point), m_moveMachine(true), m_executionMask(executionMask)
{
}

vekMove::vekMove(int type, const vekVPoint& target, const vekHeadOrientation& orientation)
    : m_type(type), m_move(target), m_moveMachine(true), m_hasOrientation(true)
{
    m_headOrientation.AssignAll(orientation);
}

// Delegates to the assignment so that both ways of copying treat the fields alike. The extra list
// is still null at that point, so the assignment creates a separate list when the other move has
// one.
vekMove::vekMove(const vekMove& other) : vekClassBase(other), m_type(USER_INTERMEDIATE)
{
    *this = other;
}

vekMove& vekMove::operator=(const vekMove& other)
{
    if (&other == this)
        return *this;
    m_type = other.m_type;
    m_move = other.m_move;
    // The whole orientation: its own assignment keeps the target's nominal offset and
    // change position, which a move's copy must not.
    m_headOrientation.AssignAll(other.m_headOrientation);
    m_moveHead = other.m_moveHead;
    m_moveMachine = other.m_moveMachine;
    m_moveW = other.m_moveW;
    m_wPosition = other.m_wPosition;
    m_headMoveSpeed = other.m_headMoveSpeed;
    m_blend = other.m_blend;
    m_hasOrientation = other.m_hasOrientation;
    m_moveSpeed = other.m_moveSpeed;
    m_moveAccel = other.m_moveAccel;
    m_executionMask = other.m_executionMask;
    // Three cases keep the two moves independent: no list in the source drops the target's list,
    // an existing target list is overwritten in place, and otherwise a new list is made from the
    // source's. The pointer itself is never shared.
    if (!other.m_extraData)
        m_extraData.reset();
    else if (m_extraData)
        m_extraData->Assign(*other.m_extraData);
    else
        m_extraData = std::make_unique<vekParameterList>(*other.m_extraData);
    return *this;
}

vekMove::~vekMove() = default;

const vekMemberTableEntry* vekMove::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekMove::GetClassInfo() const
{
    return &s_classInfo;
}

// Positions, speeds and accelerations are compared exactly, without a tolerance of their own. For
// the extra data a missing list equals only another missing list; a move that has a list, even one
// without values, differs from a move that has none.
bool vekMove::operator==(const vekMove& other) const
{
    if (m_type != other.m_type || m_move != other.m_move || !m_headOrientation.IsEqual(other.m_headOrientation) ||
        m_moveHead != other.m_moveHead || m_moveMachine != other.m_moveMachine || m_moveW != other.m_moveW ||
        m_blend != other.m_blend || m_hasOrientation != other.m_hasOrientation || m_wPosition != other.m_wPosition ||
        m_headMoveSpeed != other.m_headMoveSpeed || m_moveSpeed != other.m_moveSpeed ||
        m_moveAccel != other.m_moveAccel || m_executionMask != other.m_executionMask)
        return false;
    if (!m_extraData || !other.m_extraData)
        return !m_extraData && !other.m_extraData;
    return m_extraData->IsEqual(*other.m_extraData);
}

void vekMove::SetTarget(const vekVPoint& target)
{
    m_move = target;
    m_moveMachine = true;
    m_hasOrientation = true;
}

void vekMove::Set(int type, const vekVPoint& target)
{
    m_type = type;
    SetTarget(target);
}

// Replaces the point only. The direction and m_hasOrientation keep their earlier values, and the
// machine flag is taken from the argument, so a position can be stored without causing a machine
// move.
void vekMove::SetPosition(const vekCoordinate& point, bool moveMachine)
{
    m_move.GetPointRef() = point;
    m_moveMachine = moveMachine;
}

void vekMove::SetVector(const vekVector& vector)
{
    m_move.GetVectorRef() = vector;
    m_hasOrientation = true;
}

void vekMove::SetHeadOrientation(const vekHeadOrientation& orientation, bool moveHead)
{
    m_headOrientation.AssignAll(orientation);
    m_moveHead = moveHead;
}

// Works on a local calculator and a local result, so the move is not touched until the outcome is
// known. Success goes through SetHeadOrientation, which stores the angles and raises the head
// flag.
bool vekMove::SetHeadOrientationFromVector(const vekVector& vector)
{
    vekVector stylus(vector);
    // The calculator is given the opposite of the probing direction: probing along (0, 0, -1)
    // becomes the vector (0, 0, 1). The copy is reversed, so the caller's vector is unchanged.
    stylus.Reverse();
    vekHeadAngleInfo limits(true);
    limits.SetA(-180.0, 180.0, 0.01, 0.01, "A");
    limits.SetB(-180.0, 180.0, 0.01, 0.01, "B");
    vekHeadAngleCalculator calculator;
    calculator.SetHeadGeometry(vekHeadGeometry(limits, 1.0));
    vekHeadOrientation orientation;
    if (!calculator.HeadAnglesFromVectors(stylus, vekVector(0.0, -1.0, 0.0), orientation, 0.01, 0.01))
    {
        // An earlier head move is cancelled here; otherwise the move would still turn the head to
        // an orientation that does not belong to this vector.
        m_moveHead = false;
        return false;
    }
    SetHeadOrientation(orientation, true);
    return true;
}

void vekMove::SetWPosition(double w)
{
    m_wPosition = w;
    m_moveW = true;
}

void vekMove::GetSpeeds(double& speed, double& accel) const
{
    speed = m_moveSpeed;
    accel = m_moveAccel;
}

// Compares whole values, not bits. A combination such as 8 + 32 = 40 is therefore not a measuring
// type, although both of its parts are.
bool vekMove::IsMeasuringType(int type)
{
    return type == TOUCH_TRIGGER_POINT || type == NULLING_TRIGGER_POINT || type == TOUCH_SCAN_POINT ||
           type == HEAD_TOUCH;
}

bool vekMove::IsIntermediateType(int type)
{
    return type == USER_INTERMEDIATE || type == AUTO_INTERMEDIATE || type == INTERMEDIATE;
}

// Both approach link kinds give the same text, so a kind cannot be recovered from its name.
const char* vekMove::TypeName(int type)
{
    switch (type)
    {
    case USER_INTERMEDIATE:
        return "User Intermediate";
    case AUTO_INTERMEDIATE:
        return "Auto Intermediate";
    case TOUCH_TRIGGER_POINT:
        return "Touch Trigger Point";
    case NULLING_TRIGGER_POINT:
        return "Nulling Trigger Point";
    case TOUCH_SCAN_POINT:
        return "Touch Scan Point";
    case SCAN_INTERMEDIATE:
        return "Scan Intermediate";
    case ORIENTATION_CHANGE:
        return "Orientation change";
    case AUTO_ORIENTATION:
        return "Auto Orientation";
    case APPROACH_LINK:
    case APPROACH_LINK_2:
        return "Approach Link";
    case RETRACT_LINK:
        return "Retract Link";
    case HEAD_TOUCH:
        return "Head Touch";
    default:
        return "";
    }
}

void vekMove::SetExtraValue(const char* name, double value)
{
    if (!m_extraData)
        m_extraData = std::make_unique<vekParameterList>();
    m_extraData->SetDouble(name, value);
}

bool vekMove::GetExtraValue(const char* name, double& value) const
{
    if (!m_extraData || !m_extraData->HasParameter(name))
        return false;
    value = m_extraData->GetDouble(name);
    return true;
}

// Derives the Z speed from the time the straight step takes. From (0, 0, 0) to (3, 0, 4) at speed
// 10 the distance 5 takes 0.5, which makes a Z speed of 8: a limit of 6 returns 6, a limit of 9
// returns 10.
double vekMove::CapSpeedToZLimit(double speed, double zLimit, const vekCoordinate& from) const
{
    // A speed of zero or less is handed back unchanged, which also keeps the division below from
    // dividing by zero.
    if (speed <= 0.0)
        return speed;
    const vekCoordinate& target = m_move.GetPoint();
    const double time = from.Distance(target) / speed;
    // A step without length has no Z speed, and its zero time must not become a divisor.
    if (time <= 0.0)
        return speed;
    const double zSpeed = std::fabs(from.GetZ() - target.GetZ()) / time;
    return zLimit < zSpeed ? zLimit : speed;
}
