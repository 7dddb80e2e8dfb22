/*
 * Builds an oriented box and answers its corners, its extent and its copy in another frame.
 * GetCorner walks half a size from the centre along each axis, taking the third axis from
 * GetThirdAxis, and GetMinMax runs GetCorner over every sign combination. GetBoundingBox copies
 * the box and lets TransformFromCsy move the copy, which the other features' bounding boxes also
 * rely on.
 */
#include "vekBox.h"

#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekMemberTableEntry.h"

const vekClassInfo vekBox::s_classInfo("vekBox", &vekBox::CreateDefault);

const vekMemberTableEntry vekBox::s_memberTable[] = {
    vekMemberDouble<&vekBox::m_width>("Width"),
    vekMemberDouble<&vekBox::m_height>("Height"),
    vekMemberDouble<&vekBox::m_depth>("Depth"),
    vekMemberObject<&vekBox::m_zAxis>("Z"),
    vekMemberObject<&vekBox::m_xAxis>("X"),
    vekMemberObject<&vekBox::m_position>("Position"),
    vekMemberEnd(),
};

vekClassBase* vekBox::CreateDefault()
{
    return new vekBox();
}

const vekMemberTableEntry* vekBox::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekBox::GetClassInfo() const
{
    return &s_classInfo;
}

vekBox* vekBox::Clone() const
{
    return new vekBox(*this);
}

vekBox::vekBox() : m_zAxis(0.0, 0.0, 1.0), m_xAxis(1.0, 0.0, 0.0)
{
}

vekBox::vekBox(const vekBox& other)
    : vekClassBase(other)
    , vekFeature(other)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_depth(other.m_depth)
    , m_zAxis(other.m_zAxis)
    , m_xAxis(other.m_xAxis)
    , m_position(other.m_position)
{
}

// Height comes before width in the parameters, although the members are declared width first;
// swapping the two at a call compiles silently.
vekBox::vekBox(double height, double width, double depth, const vekCoordinate& position, const vekVector& zAxis,
               const vekVector& xAxis)
    : m_width(width), m_height(height), m_depth(depth), m_zAxis(zAxis), m_xAxis(xAxis), m_position(position)
{
}

vekBox& vekBox::operator=(const vekBox& other)
{
    m_depth = other.m_depth;
    m_height = other.m_height;
    m_width = other.m_width;
    m_zAxis = other.m_zAxis;
    m_xAxis = other.m_xAxis;
    m_position = other.m_position;
    return *this;
}

vekBox::~vekBox() = default;

vekVector vekBox::GetThirdAxis() const
{
    vekVector third;
    if (!m_zAxis.CrossProduct(m_xAxis, third))
        third.Set(0.0, 0.0, 0.0);
    return third;
}

// Each flag picks the sign of a half size. The default box with three true flags gives (0.5, 0.5,
// 0.5), its third axis being (0, 1, 0).
void vekBox::GetCorner(vekCoordinate& corner, bool plusX, bool plusThird, bool plusZ) const
{
    corner = m_position;
    corner.MoveAlong(m_xAxis, m_width * 0.5 * (plusX ? 1.0 : -1.0));
    corner.MoveAlong(GetThirdAxis(), m_depth * 0.5 * (plusThird ? 1.0 : -1.0));
    corner.MoveAlong(m_zAxis, m_height * 0.5 * (plusZ ? 1.0 : -1.0));
}

void vekBox::GetMinMax(vekCoordinate& minimum, vekCoordinate& maximum) const
{
    // Inverted start values let the first corner replace both, provided coordinates stay within
    // 1e9 of zero.
    minimum.Set(1e9, 1e9, 1e9);
    maximum.Set(-1e9, -1e9, -1e9);
    for (int n = 0; n < 8; ++n)
    {
        vekCoordinate corner;
        // The bits of n are the three side flags: n = 5 is plus X, minus third, plus Z.
        GetCorner(corner, (n & 1) != 0, (n & 2) != 0, (n & 4) != 0);
        minimum.SetToMin(corner);
        maximum.SetToMax(corner);
    }
}

void vekBox::TransformFromCsy(const vekCoordinateSystem& system)
{
    system.PointFromCsy(m_position);
    system.VectorFromCsy(m_zAxis);
    system.VectorFromCsy(m_xAxis);
}

vekBox& vekBox::GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const
{
    box = *this;
    box.TransformFromCsy(system);
    return box;
}
