/*
 * Turns the data's errors into the set that a fit is judged by. Rebuild first checks whether a set
 * can be built at all, then either answers the data's own collection or fills its private one,
 * passing each copy through Adjust. The private set is reused between calls, so the pointer
 * answered is good only until the next Rebuild.
 */
#include "vekFitErrorAdjuster.h"

#include "vekFittingParameters.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredError.h"
#include "vekMeasuredErrorCO.h"

#include <cmath>

namespace
{
bool IsZero(double value)
{
    return std::fabs(value) <= 1e-9;
}

// Slides the error's point along its vector by the distance.
void Slide(vekMeasuredError& error, double distance)
{
    error.GetPointVector().Slide(distance);
}
} // namespace

vekFitErrorAdjuster::vekFitErrorAdjuster(vekMeasuredDataCO& data, const vekFittingParameters& parameters)
    : m_data(data), m_parameters(parameters)
{
}

vekFitErrorAdjuster::~vekFitErrorAdjuster() = default;

void vekFitErrorAdjuster::Adjust(vekMeasuredError& error, int fitType, double zoneFactor)
{
    const double value = error.GetError();
    const double upper = error.GetTolerance().GetUpper();
    const double lower = error.GetTolerance().GetLower();
    switch (fitType)
    {
    // The whole error is taken up, not just the part beyond the tolerance: at 0.5 against an upper
    // limit of 0.2 the point slides by 0.5 and the value becomes 0.
    case vekFittingParameters::FIT_MMC:
        if (value > upper)
        {
            Slide(error, value);
            error.SetValue(0.0);
        }
        break;
    case vekFittingParameters::FIT_LMC:
        if (value < lower)
        {
            Slide(error, value);
            error.SetValue(0.0);
        }
        break;
    case vekFittingParameters::FIT_ZONE:
        if (value < lower)
        {
            // Tolerance 0 to 0.4, zone factor 0.5, value -0.1: the point slides by 0.2, into the
            // zone, and no new value is set. With a lower limit other than zero the error stays as
            // it is.
            if (IsZero(lower))
                Slide(error, zoneFactor * upper);
        }
        else if (value > upper)
        {
            if (IsZero(upper))
                Slide(error, zoneFactor * lower);
        }
        else
        {
            Slide(error, value);
            error.SetValue(0.0);
        }
        break;
    default:
        break;
    }
}

vekMeasuredErrorCO* vekFitErrorAdjuster::Rebuild(bool mayShare)
{
    vekMeasuredErrorCO& source = m_data.GetErrors();
    const int fitType = m_parameters.GetFitType();
    double total = 0.0;
    bool unitWeights = true;
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const double weight = source.GetAt(i)->GetWeight();
        // Rounded up because a fractional rest takes an entry of its own: weight 2.5 needs three.
        total += std::ceil(weight);
        unitWeights = unitWeights && weight == 1.0;
    }
    // The negated comparison also turns away a NaN total, which a plain "greater than" would let
    // through.
    if (source.GetCount() == 0 || fitType < vekFittingParameters::FIT_NOMINAL ||
        fitType > vekFittingParameters::FIT_ZONE || !(total <= MAX_ADJUSTED))
    {
        m_errors.reset();
        return nullptr;
    }
    if (mayShare && unitWeights && fitType == vekFittingParameters::FIT_NOMINAL)
        return &source;

    // The errors of the last set are written over in place, so that the many rebuilds of
    // one fit do not allocate once per error.
    if (!m_errors)
        m_errors = std::make_unique<vekMeasuredErrorCO>();
    int used = 0;
    // Fills slots from the front, overwriting the previous rebuild's error completely before
    // adding new ones.
    auto append = [&](const vekMeasuredError& error) -> vekMeasuredError& {
        if (used < m_errors->GetCount())
            *m_errors->GetAt(used) = error;
        else
            m_errors->AddError(error);
        return *m_errors->GetAt(used++);
    };
    const double zone = m_parameters.GetZoneFactor();
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const vekMeasuredError& error = *source.GetAt(i);
        const double weight = error.GetWeight();
        const double whole = std::trunc(weight);
        // Weight 0 gives neither copies nor a rest, so such an error drops out of the fit.
        for (int copy = 0; copy < static_cast<int>(whole); ++copy)
            Adjust(append(error), fitType, zone);
        const double fraction = weight - whole;
        if (!IsZero(fraction))
        {
            vekMeasuredError& adjusted = append(error);
            // An error of 0.4 with weight 2.5 gives two full copies and one of 0.2. The value must
            // be set first, as the next line reads it to place the measured point, and the
            // tolerance test then sees the scaled value.
            adjusted.SetValue(error.GetError() * fraction);
            error.GetPoint().OffsetAlong(error.GetVector(), adjusted.GetError(), adjusted.GetMeasuredPoint());
            Adjust(adjusted, fitType, zone);
        }
    }
    // Drops entries left over from a longer earlier set, which would otherwise count in the
    // statistics.
    m_errors->Shrink(used);
    return m_errors.get();
}
