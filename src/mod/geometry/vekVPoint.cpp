#include "vekVPoint.h"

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
