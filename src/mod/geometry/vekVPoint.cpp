#include "vekVPoint.h"

#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"

const vekClassInfo vekVPoint::s_classInfo("vekVPoint", &vekVPoint::CreateDefault);

const vekMemberTableEntry vekVPoint::s_memberTable[] = {
    vekMemberObject<&vekVPoint::m_point>("Point"),
    vekMemberObject<&vekVPoint::m_vector>("Vector"),
    vekMemberEnd(),
};

vekClassBase* vekVPoint::CreateDefault()
{
    return new vekVPoint();
}

const vekMemberTableEntry* vekVPoint::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekVPoint::GetClassInfo() const
{
    return &s_classInfo;
}

vekVPoint* vekVPoint::Clone() const
{
    return new vekVPoint(*this);
}

bool vekVPoint::IsBehind(const vekCoordinate& p) const
{
    vekVector v(m_vector);
    v.Normalise();
    vekVector w;
    if (!m_point.GetVectorTo(p, w))
        return false;
    return v.Dot(w) < 0.0;
}
