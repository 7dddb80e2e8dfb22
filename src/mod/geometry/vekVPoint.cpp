/*
 * Registers the point and the vector as persistent members, and tells the side of a plane from the
 * sign of a dot product.
 */
#include "vekVPoint.h"

#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"

VEK_IMPLEMENT_CLASS_INFO(vekVPoint)
VEK_IMPLEMENT_MEMBER_TABLE(vekVPoint)

const vekMemberTableEntry vekVPoint::s_memberTable[] = {
    vekMemberObject<&vekVPoint::m_point>("Point"),
    vekMemberObject<&vekVPoint::m_vector>("Vector"),
    vekMemberEnd(),
};

vekVPoint* vekVPoint::Clone() const
{
    return new vekVPoint(*this);
}

bool vekVPoint::IsBehind(const vekCoordinate& p) const
{
    // Works on a copy because normalising the member would change the object.
    vekVector v(m_vector);
    v.Normalise();
    vekVector w;
    if (!m_point.GetVectorTo(p, w))
        return false;
    return v.Dot(w) < 0.0;
}
