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
    return (point.GetX() - planePoint.GetX()) * normal.GetI() + (point.GetY() - planePoint.GetY()) * normal.GetJ() +
           (point.GetZ() - planePoint.GetZ()) * normal.GetK();
}

// The two planes a nominal is paired by, made once for both of its candidates: its surface
// plane (through the nominal moved along its vector by the tip radius, normal the unit
// nominal vector) and its section plane.
class PairingPlanes
{
public:
    PairingPlanes(const vekVPoint& nominal, double tipRadius, const vekVector& section)
        : m_nominal(nominal.GetPoint()), m_section(section), m_surfaceNormal(nominal.GetVector())
    {
        nominal.GetPoint().OffsetAlong(nominal.GetVector(), tipRadius, m_surface);
        m_surfaceNormal.Normalise();
    }

    // How far the touch point lies from the surface plane plus how far from the section plane.
    double Distance(const vekCoordinate& touch) const
    {
        return std::fabs(DistanceFromPlane(touch, m_surface, m_surfaceNormal)) +
               std::fabs(DistanceFromPlane(touch, m_nominal, m_section));
    }

private:
    const vekCoordinate& m_nominal;
    const vekVector& m_section;
    vekCoordinate m_surface;
    vekVector m_surfaceNormal;
};
} // namespace

vekCMPDataFilter::vekCMPDataFilter(vekMeasuredDataCO& target) : m_target(target) {}

vekCMPDataFilter::~vekCMPDataFilter() = default;

// The items are built where the collection keeps them: a scan appends thousands, and a
// local item cloned into the collection cost a second construction for each.
void vekCMPDataFilter::AddMatched(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag)
{
    m_target.Append(new vekCMPMeasData(measured, nominal, tag));
}

void vekCMPDataFilter::AddUnmatched(const vekVPoint& nominal, const vekDataTag& tag)
{
    m_target.Append(new vekCMPMeasData(nominal, tag));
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

    // Each nominal is read once: the one after it is the next one's own.
    int start = 0;
    const vekVPoint* previous = nullptr;
    const vekVPoint* current = &nominals.Get(0);
    for (int i = 0; i < n; ++i)
    {
        const vekVPoint& a = *current;
        const bool last = i + 1 == n;
        const vekVPoint* next = last ? nullptr : &nominals.Get(i + 1);
        vekVector normal = last ? vekVector(previous->GetPoint(), a.GetPoint(), true)
                                : vekVector(a.GetPoint(), next->GetPoint(), true);
        normal.MakeOrthogonalTo(a.GetVector());
        previous = current;
        current = next;

        int after = -1;
        const vekMeasuredPoint* afterPoint = nullptr;
        const vekMeasuredPoint* beforePoint = nullptr;
        for (int j = start; j < m; ++j)
        {
            const vekMeasuredPoint* point = measured.GetAt(j);
            if (DistanceFromPlane(point->GetTouchPointConst(), a.GetPoint(), normal) >= -TIE)
            {
                after = j;
                afterPoint = point;
                break;
            }
            beforePoint = point;
        }
        if (afterPoint == nullptr || beforePoint == nullptr)
        {
            if (after >= 0)
                start = after;
            AddUnmatched(a, tag);
            continue;
        }
        start = after;
        // Both candidates are measured against the surface the earlier one's tip radius gives.
        const PairingPlanes planes(a, beforePoint->GetTipRadius(), normal);
        if (planes.Distance(afterPoint->GetTouchPointConst()) - planes.Distance(beforePoint->GetTouchPointConst()) <=
            TIE)
        {
            AddMatched(*afterPoint, a, tag);
            ++start;
        }
        else
        {
            AddMatched(*beforePoint, a, tag);
        }
    }
    return vekError(0);
}
