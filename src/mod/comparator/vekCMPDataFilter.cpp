#include "vekCMPDataFilter.h"

#include "vekCMPMeasData.h"
#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

#include <bit>
#include <cmath>
#include <cstdint>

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

// Whether the two hold the same I, J and K to the bit: what is computed from one holds for
// the other.
bool SameBits(const vekVector& a, const vekVector& b)
{
    for (int n = 0; n < 3; ++n)
        if (std::bit_cast<uint64_t>(a[n]) != std::bit_cast<uint64_t>(b[n]))
            return false;
    return true;
}

// A vector computed from one or two vectors, made again only when they change: along a line
// scan the direction from one nominal to the next and the nominal vectors repeat to the bit,
// so the normals made from them do too. Each object serves one of the two computations.
class RepeatedVector
{
public:
    // The unit vector of v (vekVector::Normalise).
    const vekVector& Unit(const vekVector& v)
    {
        if (!Holds(v, v))
        {
            Keep(v, v);
            m_result.Normalise();
        }
        return m_result;
    }

    // The direction made orthogonal to the other (vekVector::MakeOrthogonalTo).
    const vekVector& OrthogonalTo(const vekVector& direction, const vekVector& other)
    {
        if (!Holds(direction, other))
        {
            Keep(direction, other);
            m_result.MakeOrthogonalTo(other);
        }
        return m_result;
    }

private:
    bool m_made = false;
    vekVector m_first;
    vekVector m_second;
    vekVector m_result;

    bool Holds(const vekVector& first, const vekVector& second) const
    {
        return m_made && SameBits(first, m_first) && SameBits(second, m_second);
    }
    void Keep(const vekVector& first, const vekVector& second)
    {
        m_made = true;
        m_first = first;
        m_second = second;
        m_result = first;
    }
};

// The two planes a nominal is paired by, made once for both of its candidates: its surface
// plane (through the nominal moved along its vector by the tip radius, normal the unit
// nominal vector) and its section plane.
class PairingPlanes
{
public:
    PairingPlanes(const vekVPoint& nominal, const vekVector& unitVector, double tipRadius, const vekVector& section)
        : m_nominal(nominal.GetPoint()), m_section(section), m_surfaceNormal(unitVector)
    {
        nominal.GetPoint().OffsetAlong(nominal.GetVector(), tipRadius, m_surface);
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
    const vekVector& m_surfaceNormal;
    vekCoordinate m_surface;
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
    RepeatedVector sections;
    RepeatedVector surfaceNormals;
    int start = 0;
    const vekVPoint* previous = nullptr;
    const vekVPoint* current = &nominals.Get(0);
    for (int i = 0; i < n; ++i)
    {
        const vekVPoint& a = *current;
        const bool last = i + 1 == n;
        const vekVPoint* next = last ? nullptr : &nominals.Get(i + 1);
        const vekVector& normal =
            sections.OrthogonalTo(last ? vekVector(previous->GetPoint(), a.GetPoint(), true)
                                       : vekVector(a.GetPoint(), next->GetPoint(), true),
                                  a.GetVector());
        previous = current;
        current = next;

        // The walk starts one point back: where the scan is sparser than the nominals, the
        // point the previous nominal took may already lie on or past this nominal's plane.
        const int first = start > 0 ? start - 1 : 0;
        int after = -1;
        double afterDistance = 0.0;
        for (int j = first; j < m; ++j)
        {
            afterDistance = DistanceFromPlane(measured.GetAt(j)->GetTouchPointConst(), a.GetPoint(), normal);
            if (afterDistance >= -TIE)
            {
                after = j;
                break;
            }
        }
        // "Before" is the scan's point just ahead of "after" when it lies behind the plane
        // (every point the walk passed does), even when the previous nominal took it: the
        // scan is seen on both sides of this nominal.
        const vekMeasuredPoint* afterPoint = after >= 0 ? measured.GetAt(after) : nullptr;
        const vekMeasuredPoint* beforePoint = nullptr;
        if (after > first ||
            (after > 0 && DistanceFromPlane(measured.GetAt(after - 1)->GetTouchPointConst(), a.GetPoint(), normal) < -TIE))
            beforePoint = measured.GetAt(after - 1);
        if (afterPoint != nullptr && beforePoint == nullptr && (afterDistance <= TIE || (i == 0 && afterDistance < m_firstReach)))
        {
            // A point on the nominal's plane (or, for the first, within its reach) with none
            // behind it: the scan starts there.
            AddMatched(*afterPoint, a, tag);
            start = after + 1;
            continue;
        }
        if (afterPoint == nullptr && last && m > 0 &&
            DistanceFromPlane(measured.GetAt(m - 1)->GetTouchPointConst(), a.GetPoint(), normal) > -m_lastReach)
        {
            // The scan stops within the last nominal's reach, short of its plane.
            AddMatched(*measured.GetAt(m - 1), a, tag);
            continue;
        }
        if (afterPoint == nullptr || beforePoint == nullptr)
        {
            if (after >= start)
                start = after;
            AddUnmatched(a, tag);
            continue;
        }
        start = after > start ? after : start;
        // Both candidates are measured against the surface the earlier one's tip radius gives.
        const PairingPlanes planes(a, surfaceNormals.Unit(a.GetVector()), beforePoint->GetTipRadius(), normal);
        if (planes.Distance(afterPoint->GetTouchPointConst()) - planes.Distance(beforePoint->GetTouchPointConst()) <=
            TIE)
        {
            AddMatched(*afterPoint, a, tag);
            start = after + 1;
        }
        else
        {
            AddMatched(*beforePoint, a, tag);
        }
    }
    return vekError(0);
}
