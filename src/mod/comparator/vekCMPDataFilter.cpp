#include "vekCMPDataFilter.h"

#include "vekCMPMeasData.h"
#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

#include <cmath>

namespace
{
// Differences of the pairing distances within this count as equal (the later point wins),
// and points this near to a section plane lie on it.
constexpr double TIE = 1e-9;

// Signed distance of the point from the plane through planePoint with a unit normal.
double DistanceFromPlane(const vekCoordinate& point, const vekCoordinate& planePoint, const vekVector& normal)
{
    vekVector offset(planePoint, point, false);
    return offset.Dot(normal);
}

// How far the touch point lies from the nominal's surface plane (through the nominal moved
// along its vector by the tip radius) plus how far from the section plane.
double PairingDistance(const vekCoordinate& touch, double tipRadius, const vekVPoint& nominal, const vekVector& section)
{
    vekVPoint surface(nominal);
    surface.Slide(tipRadius);
    vekVector surfaceNormal(nominal.GetVector());
    surfaceNormal.Normalise();
    return std::fabs(DistanceFromPlane(touch, surface.GetPoint(), surfaceNormal)) +
           std::fabs(DistanceFromPlane(touch, nominal.GetPoint(), section));
}
} // namespace

vekCMPDataFilter::vekCMPDataFilter(vekMeasuredDataCO& target) : m_target(target) {}

vekCMPDataFilter::~vekCMPDataFilter() = default;

// The items are built where the collection keeps them: a scan appends thousands, and a
// local item cloned into the collection cost a second construction for each.
void vekCMPDataFilter::AddMatched(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag)
{
    auto* item = new vekCMPMeasData(measured, nominal);
    item->SetTag(tag);
    m_target.Append(item);
}

void vekCMPDataFilter::AddUnmatched(const vekVPoint& nominal, const vekDataTag& tag)
{
    auto* item = new vekCMPMeasData(nominal);
    item->SetTag(tag);
    m_target.Append(item);
}

vekError vekCMPDataFilter::Filter(const vekVPointCO& nominals, const vekMeasuredPointCO& measured,
                                  const vekDataTag& tag)
{
    const int n = nominals.GetCount();
    const int m = measured.GetCount();
    if (m < n)
        return vekError(ERROR_LOW_DENSITY, vekString("Low Denisty of Scan Points"));
    if (n == 0)
        return vekError(0);

    if (n == 1)
    {
        auto distance = [&](int j) {
            const vekMeasuredPoint& point = *measured.GetAt(j);
            vekVPoint surface(nominals.Get(0));
            surface.Slide(point.GetTipRadius());
            return point.GetTouchPointConst().Distance(surface.GetPoint());
        };
        int nearest = 0;
        for (int j = 1; j < m; ++j)
            if (distance(j) < distance(nearest))
                nearest = j;
        AddMatched(*measured.GetAt(nearest), nominals.Get(0), tag);
        return vekError(0);
    }

    int start = 0;
    for (int i = 0; i < n; ++i)
    {
        const vekVPoint& a = nominals.Get(i);
        const bool last = i + 1 == n;
        vekVector normal = last ? vekVector(nominals.Get(i - 1).GetPoint(), a.GetPoint(), true)
                                : vekVector(a.GetPoint(), nominals.Get(i + 1).GetPoint(), true);
        normal.MakeOrthogonalTo(a.GetVector());

        int after = -1;
        int before = -1;
        for (int j = start; j < m; ++j)
        {
            if (DistanceFromPlane(measured.GetAt(j)->GetTouchPointConst(), a.GetPoint(), normal) >= -TIE)
            {
                after = j;
                break;
            }
            before = j;
        }
        if (after < 0 || before < 0)
        {
            if (after >= 0)
                start = after;
            AddUnmatched(a, tag);
            continue;
        }
        start = after;
        const vekMeasuredPoint& beforePoint = *measured.GetAt(before);
        const vekMeasuredPoint& afterPoint = *measured.GetAt(after);
        // Both candidates are measured against the surface the earlier one's tip radius gives.
        const double radius = beforePoint.GetTipRadius();
        if (PairingDistance(afterPoint.GetTouchPointConst(), radius, a, normal) -
                PairingDistance(beforePoint.GetTouchPointConst(), radius, a, normal) <=
            TIE)
        {
            AddMatched(afterPoint, a, tag);
            ++start;
        }
        else
        {
            AddMatched(beforePoint, a, tag);
        }
    }
    return vekError(0);
}
