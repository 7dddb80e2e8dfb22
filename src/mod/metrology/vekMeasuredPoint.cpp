/*
 * Holds one probe touch as two points and derives the attack vector and surface normal from their
 * difference, so no direction is stored. A direction passed in is turned into an approach point
 * measured from the touch point, which is why the touch point and, where it counts, the tip radius
 * must be set first. Moving the touch point alone afterwards can therefore change both directions.
 * The head angle lives in its own heap object, made when it is asked for or copied in.
 */
#include "vekMeasuredPoint.h"

#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekGeometryConstants.h"
#include "vekHeadAngle.h"
#include "vekMemberTableEntry.h"

namespace {

// How far SetSurfaceNormal and SetDefaultApproach put the approach without a tip radius.
constexpr double DEFAULT_APPROACH_DISTANCE = 0.1;

} // namespace

const vekClassInfo vekMeasuredPoint::s_classInfo("vekMeasuredPoint", &vekMeasuredPoint::CreateDefault);

// Decides what is persisted: a member without an entry here is not saved. The closing
// vekMemberEnd() entry ends the table, so new entries go before it.
const vekMemberTableEntry vekMeasuredPoint::s_memberTable[] = {
    vekMemberObject<&vekMeasuredPoint::m_touch>("TouchPoint"),
    vekMemberObject<&vekMeasuredPoint::m_approach>("ApproachPoint"),
    vekMemberDouble<&vekMeasuredPoint::m_tipRadius>("TipRadius"),
    vekMemberDouble<&vekMeasuredPoint::m_rotaryW>("W"),
    vekMemberEnd(),
};

vekClassBase* vekMeasuredPoint::CreateDefault()
{
    return new vekMeasuredPoint();
}

const vekMemberTableEntry* vekMeasuredPoint::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekMeasuredPoint::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasuredPoint::vekMeasuredPoint() = default;

vekMeasuredPoint::vekMeasuredPoint(const vekCoordinate& touch, const vekCoordinate& approach, double tipRadius)
    : m_touch(touch), m_approach(approach), m_tipRadius(tipRadius)
{
}

vekMeasuredPoint::vekMeasuredPoint(const vekCoordinate& touch, const vekCoordinate& approach, double tipRadius,
                                   double rotaryW)
    : m_touch(touch), m_approach(approach), m_tipRadius(tipRadius), m_rotaryW(rotaryW)
{
}

vekMeasuredPoint::vekMeasuredPoint(const vekCoordinate& touch, const vekVector& normal, double tipRadius, double rotaryW)
    : m_touch(touch), m_tipRadius(tipRadius), m_rotaryW(rotaryW)
{
    // Reads m_touch and m_tipRadius, so it can run only after the initialiser list has set both.
    PlaceApproach(normal);
}

vekMeasuredPoint::vekMeasuredPoint(const vekCoordinate& touch, const vekVector& normal, double tipRadius,
                                   const vekHeadAngle& headAngle, double rotaryW, int16_t q)
    : m_touch(touch), m_tipRadius(tipRadius), m_rotaryW(rotaryW), m_q(q), m_headAngle(new vekHeadAngle(headAngle))
{
    PlaceApproach(normal);
}

// Member by member, as the assignment copies them (a scan copies thousands of points).
vekMeasuredPoint::vekMeasuredPoint(const vekMeasuredPoint& other)
    : vekClassBase(other), vekRefCountedBase(), m_touch(other.m_touch), m_approach(other.m_approach),
      m_tipRadius(other.m_tipRadius), m_rotaryW(other.m_rotaryW), m_correctionA(other.m_correctionA),
      m_correctionB(other.m_correctionB), m_correctionC(other.m_correctionC), m_ijkAct(other.m_ijkAct), m_q(other.m_q),
      m_headAngle(other.m_headAngle ? std::make_unique<vekHeadAngle>(*other.m_headAngle) : nullptr)
{
}

vekMeasuredPoint& vekMeasuredPoint::operator=(const vekMeasuredPoint& other)
{
    if (this == &other)
        return *this;
    m_touch = other.m_touch;
    m_approach = other.m_approach;
    m_tipRadius = other.m_tipRadius;
    m_rotaryW = other.m_rotaryW;
    m_correctionA = other.m_correctionA;
    m_correctionB = other.m_correctionB;
    m_correctionC = other.m_correctionC;
    m_ijkAct = other.m_ijkAct;
    m_q = other.m_q;
    // Each point owns its head angle, so the value is copied and not the pointer. GetHeadAngle
    // reuses the object already here or makes one to assign into.
    if (other.m_headAngle)
        GetHeadAngle() = *other.m_headAngle;
    else
        m_headAngle.reset();
    return *this;
}

vekMeasuredPoint::~vekMeasuredPoint() = default;

void vekMeasuredPoint::PlaceApproach(const vekVector& normal)
{
    m_approach = m_touch;
    // With the touch at (0, 0, 0) and normal (0, 0, 1), a radius of 1.5 puts the approach at (0,
    // 0, 1.5). A radius of 0 would leave the points coincident and lose the direction, so 1 is
    // used and the approach is (0, 0, 1).
    m_approach.MoveAlong(normal, vekIsWithin(m_tipRadius, vekZERO_VALUE) ? 1.0 : m_tipRadius);
}

void vekMeasuredPoint::SetRotationalCorrections(double a, double b, double c)
{
    m_correctionA = a;
    m_correctionB = b;
    m_correctionC = c;
}

vekHeadAngle& vekMeasuredPoint::GetHeadAngle()
{
    // Since this creates the object, merely asking for it makes HasHeadAngle true from then on.
    // Test HasHeadAngle first where an absent head angle must stay absent.
    if (!m_headAngle)
        m_headAngle = std::make_unique<vekHeadAngle>();
    return *m_headAngle;
}

double vekMeasuredPoint::GetToolA()
{
    // Goes through the creating accessor, so even this read adds a head angle to a point that had
    // none; the same holds for B and C.
    return GetHeadAngle().GetA();
}

double vekMeasuredPoint::GetToolB()
{
    return GetHeadAngle().GetB();
}

double vekMeasuredPoint::GetToolC()
{
    return GetHeadAngle().GetC();
}

void vekMeasuredPoint::SetToolA(double a)
{
    GetHeadAngle().SetA(a);
}

void vekMeasuredPoint::SetToolB(double b)
{
    GetHeadAngle().SetB(b);
}

void vekMeasuredPoint::SetToolC(double c)
{
    GetHeadAngle().SetC(c);
}

vekVector vekMeasuredPoint::GetAttackVector() const
{
    vekVector attack;
    m_approach.GetVectorTo(m_touch, attack);
    return attack;
}

vekVector vekMeasuredPoint::GetSurfaceNormal() const
{
    vekVector normal;
    m_touch.GetVectorTo(m_approach, normal);
    return normal;
}

void vekMeasuredPoint::SetSurfaceNormal(const vekVector& normal)
{
    // An invalid normal stops here with both points coincident, which leaves the point without a
    // direction.
    m_approach = m_touch;
    // The fallback differs from PlaceApproach: a radius of 0 gives 0.1 here but 1 there, and a
    // radius of -2 gives 0.1 here but is used as -2 there.
    if (normal.IsValid())
        m_approach.MoveAlong(normal, m_tipRadius > vekZERO_VALUE ? m_tipRadius : DEFAULT_APPROACH_DISTANCE);
}

void vekMeasuredPoint::SetDefaultApproach(const vekVector& direction)
{
    // A valid attack vector means the points already differ, so an approach that was set is kept.
    if (GetAttackVector().IsValid())
        return;
    m_approach = m_touch;
    // The minus sign puts the approach behind the touch, so that the attack vector comes out along
    // the direction. With the touch at the origin and direction (0, 0, -1), the approach is (0, 0,
    // 0.1) and the attack vector (0, 0, -1).
    m_approach.MoveAlong(direction, -DEFAULT_APPROACH_DISTANCE);
}

void vekMeasuredPoint::TransformToCsy(const vekCoordinateSystem& system)
{
    // Both points must go through the same system, because the directions come from their
    // difference; converting one alone would corrupt them.
    system.PointToCsy(m_approach);
    system.PointToCsy(m_touch);
}

void vekMeasuredPoint::TransformFromCsy(const vekCoordinateSystem& system)
{
    system.PointFromCsy(m_approach);
    system.PointFromCsy(m_touch);
}

bool vekMeasuredPoint::IsEqual(const vekMeasuredPoint& other) const
{
    return m_touch == other.m_touch && m_approach == other.m_approach && m_tipRadius == other.m_tipRadius &&
           m_rotaryW == other.m_rotaryW && m_correctionA == other.m_correctionA &&
           m_correctionB == other.m_correctionB && m_correctionC == other.m_correctionC;
}
