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

vekMeasuredErrorCO* vekFitErrorAdjuster::Rebuild()
{
    m_errors.reset();
    const vekMeasuredErrorCO& source = m_data.GetErrorsConst();
    const int fitType = m_parameters.GetFitType();
    if (source.GetCount() == 0 || fitType < vekFittingParameters::FIT_NOMINAL ||
        fitType > vekFittingParameters::FIT_ZONE)
        return nullptr;
    double total = 0.0;
    for (int i = 0; i < source.GetCount(); ++i)
        total += std::ceil(source.GetAt(i)->GetWeight());
    if (!(total <= MAX_ADJUSTED))
        return nullptr;

    auto errors = std::make_unique<vekMeasuredErrorCO>();
    const double zone = m_parameters.GetZoneFactor();
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const vekMeasuredError& error = *source.GetAt(i);
        const double weight = error.GetWeight();
        const double whole = std::trunc(weight);
        for (int copy = 0; copy < static_cast<int>(whole); ++copy)
        {
            vekMeasuredError adjusted(error);
            Adjust(adjusted, fitType, zone);
            errors->AddError(adjusted);
        }
        const double fraction = weight - whole;
        if (!IsZero(fraction))
        {
            vekMeasuredError adjusted(error);
            adjusted.SetValue(error.GetError() * fraction);
            error.GetPoint().OffsetAlong(error.GetVector(), adjusted.GetError(), adjusted.GetMeasuredPoint());
            Adjust(adjusted, fitType, zone);
            errors->AddError(adjusted);
        }
    }
    m_errors = std::move(errors);
    return m_errors.get();
}
