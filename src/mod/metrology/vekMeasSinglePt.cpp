/*
 * Pairs one measured point with its nominal and turns them into an error through a formula
 * supplied by the derived kind. CalculateError and CalculateErrorInCsy both lead to
 * CalculateErrorOf, which checks validity, calls ComputeDeviation and then fills in the error. The
 * nominal vector is normalised lazily: writes clear a flag, and the first GetNominal afterwards
 * normalises the vector and sets it. Code that changes the nominal must therefore go through
 * SetNominal or GetNominalRef.
 */
#include "vekMeasSinglePt.h"

#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekGeometryConstants.h"
#include "vekMeasuredError.h"

#include <cmath>

const vekClassInfo vekMeasSinglePt::s_classInfo("vekMeasSinglePt", &vekMeasSinglePt::CreateDefault,
                                                &vekMeasuredData::s_classInfo);

vekClassBase* vekMeasSinglePt::CreateDefault()
{
    return new vekMeasSinglePt();
}

const vekClassInfo* vekMeasSinglePt::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasSinglePt::vekMeasSinglePt() = default;

// The flag travels with the nominal, so a vector held by KeepNominalVector stays as it is in the
// copy. A new member has to be added here and in TakeValues.
vekMeasSinglePt::vekMeasSinglePt(const vekMeasSinglePt& other)
    : vekMeasuredData(other)
    , m_measured(other.m_measured)
    , m_nominal(other.m_nominal)
    , m_nominalNormalised(other.m_nominalNormalised)
{
}

vekMeasSinglePt::vekMeasSinglePt(const vekMeasuredPoint& measured, const vekVPoint& nominal)
    : m_measured(measured), m_nominal(nominal)
{
}

vekMeasSinglePt::vekMeasSinglePt(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag)
    : vekMeasuredData(tag), m_measured(measured), m_nominal(nominal)
{
}

vekMeasSinglePt::vekMeasSinglePt(const vekVPoint& nominal, const vekDataTag& tag)
    : vekMeasuredData(tag), m_nominal(nominal)
{
}

vekMeasSinglePt::vekMeasSinglePt(const vekVPoint& nominal, double tipRadius)
    : m_measured(nominal.GetPoint(), nominal.GetVector(), tipRadius, 0.0), m_nominal(nominal)
{
}

vekMeasSinglePt::~vekMeasSinglePt() = default;

void vekMeasSinglePt::TakeValues(const vekMeasSinglePt& other)
{
    if (this == &other)
        return;
    CopyFrom(other);
    m_measured = other.m_measured;
    m_nominal = other.m_nominal;
    m_nominalNormalised = other.m_nominalNormalised;
}

// Although const, the first read after a write may change the stored vector, which is why the
// nominal and its flag are mutable.
const vekVPoint& vekMeasSinglePt::GetNominal() const
{
    if (!m_nominalNormalised)
    {
        vekVector& vector = m_nominal.GetVectorRef();
        // A vector already of unit length within the tolerance is left alone, so its digits do not
        // drift.
        if (!vekIsWithin(vector.GetLength() - 1.0, vekZERO_VALUE))
            vector.Normalise();
        m_nominalNormalised = true;
    }
    return m_nominal;
}

vekVPoint& vekMeasSinglePt::GetNominalRef()
{
    // The flag is cleared at this call, not at the later write. A reference kept across a
    // GetNominal and then written through would leave the new vector unnormalised.
    m_nominalNormalised = false;
    return m_nominal;
}

void vekMeasSinglePt::SetNominal(const vekVPoint& nominal)
{
    m_nominal = nominal;
    m_nominalNormalised = false;
}

void vekMeasSinglePt::GetOffsetNominalPoint(vekCoordinate& point) const
{
    GetNominal().GetPoint().OffsetAlong(GetNominalVector(), GetSurfaceOffset(), point);
}

void vekMeasSinglePt::Set(const vekCoordinate& nominalPoint, const vekVector& nominalVector, double surfaceOffset,
                          vekCoordinate touch, double tipRadius)
{
    SetNominal(vekVPoint(nominalPoint, nominalVector));
    SetSurfaceOffset(surfaceOffset);
    m_measured = vekMeasuredPoint(touch, nominalVector, tipRadius, 0.0);
}

void vekMeasSinglePt::TransformToCsy(const vekCoordinateSystem& system)
{
    m_measured.TransformToCsy(system);
    // Going through GetNominalRef has the vector checked again after the transformation; this also
    // ends the effect of KeepNominalVector.
    system.VPointToCsy(GetNominalRef());
}

void vekMeasSinglePt::TransformFromCsy(const vekCoordinateSystem& system)
{
    m_measured.TransformFromCsy(system);
    system.VPointFromCsy(GetNominalRef());
}

void vekMeasSinglePt::TransformMeasuredToCsy(const vekCoordinateSystem& system)
{
    // The nominal stays where it is, so the deviation between the two changes.
    m_measured.TransformToCsy(system);
}

void vekMeasSinglePt::TransformMeasuredFromCsy(const vekCoordinateSystem& system)
{
    m_measured.TransformFromCsy(system);
}

bool vekMeasSinglePt::ComputeDeviation(const vekMeasuredPoint&, vekVPoint&, double&, vekCoordinate&) const
{
    return false;
}

// The value must arrive as a plain distance. From the origin to z = -2 with n along +z, a value of
// 2 becomes -2 and v is turned to +z; for coincident points the value stays as passed.
void vekMeasSinglePt::SignedDirection(const vekCoordinate& from, const vekCoordinate& to, const vekVector& n,
                                      double& value, vekVector& v)
{
    if (!from.GetVectorTo(to, v))
    {
        v = n;
        return;
    }
    if (!v.HasSameSense(n))
    {
        value = -value;
        v.Reverse();
    }
}

bool vekMeasSinglePt::CalculateError(vekMeasuredError& error) const
{
    return CalculateErrorOf(m_measured, error);
}

// True means that the kind computes errors, not that this one was computed, so callers must also
// look at the error's calculated flag.
bool vekMeasSinglePt::CalculateErrorOf(const vekMeasuredPoint& measured, vekMeasuredError& error) const
{
    if (!HasErrorFormula())
        return false;
    if (!IsValid())
    {
        // Only the flag is set here; the error's other fields are not written.
        error.SetCalculated(false);
        return true;
    }
    // ComputeDeviation works on locals, so the error receives a result only after it succeeds.
    vekVPoint nominal;
    double value = -1e9;
    vekCoordinate corrected;
    if (!ComputeDeviation(measured, nominal, value, corrected))
    {
        // No formula for this item (an error mode the kind does not know): not calculated,
        // never a made-up value.
        error.SetFromNominal(GetNominal(), -1e9);
        error.SetCalculated(false);
        return true;
    }
    error.SetResult(nominal, value, corrected);
    error.SetCalculated(true);
    error.SetTolerance(GetToleranceConst());
    error.SetWeight(GetWeight());
    return true;
}

bool vekMeasSinglePt::CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const
{
    // Only the measured point is taken into the system, so a copy of it is enough.
    vekMeasuredPoint measured(m_measured);
    // The nominal is not transformed, so the system must bring the measured point into the one the
    // nominal is given in.
    measured.TransformToCsy(system);
    return CalculateErrorOf(measured, error);
}

bool vekMeasSinglePt::IsValid() const
{
    // The stored vector is read directly, so asking for validity does not normalise it.
    return GetValid() && m_nominal.GetVector().IsValid();
}

bool vekMeasSinglePt::IsEqual(const vekMeasuredData& other) const
{
    // An item that is not a single point gives null here and compares unequal.
    const auto* single = dynamic_cast<const vekMeasSinglePt*>(&other);
    // Reading through GetNominal lets vectors given as (0, 0, 2) and (0, 0, 1) be compared as the
    // same unit vector.
    return single && vekMeasuredData::IsEqual(other) && GetNominal() == single->GetNominal() &&
           m_measured.IsEqual(single->m_measured);
}
