/*
 * Keeps a list of measured errors and sums them up as mean points, statistics and counts. The mean
 * points take in every error, while the statistics and CountOutOfTolerance pass over those that
 * are not valid. Both the stats-object overload and GetMean go through the one CalculateStatistics
 * that does the work, so a change to its rules reaches them too.
 */
#include "vekMeasuredErrorCO.h"

#include "vekMeasuredErrorStats.h"

#include <cmath>

vekMeasuredErrorCO::vekMeasuredErrorCO() = default;

vekMeasuredErrorCO::vekMeasuredErrorCO(int itemsPerPage) : vekCountedPointerCO<vekMeasuredError>(itemsPerPage)
{
}

vekMeasuredErrorCO::~vekMeasuredErrorCO() = default;

bool vekMeasuredErrorCO::AddError(const vekMeasuredError& error)
{
    // The collection gets its own copy, so later changes to the caller's error do not reach it.
    return Append(new vekMeasuredError(error));
}

void vekMeasuredErrorCO::SetFrom(const vekMeasuredErrorCO& other)
{
    // Reset would empty the source before it was copied if a collection were set from itself.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.GetCount(); ++i)
        AddError(*other.GetAt(i));
}

void vekMeasuredErrorCO::TransformToCsy(const vekCoordinateSystem& system)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformToCsy(system);
}

void vekMeasuredErrorCO::TransformFromCsy(const vekCoordinateSystem& system)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformFromCsy(system);
}

bool vekMeasuredErrorCO::GetMeanMeasuredPoint(vekCoordinate& point) const
{
    if (GetCount() == 0)
        return false;
    vekCoordinate sum;
    for (int i = 0; i < GetCount(); ++i)
        sum.Add(GetAt(i)->GetMeasuredPoint());
    sum.Scale(1.0 / GetCount());
    // The result is written only once the sum is complete, so point may even refer to a point
    // inside this collection.
    point = sum;
    return true;
}

bool vekMeasuredErrorCO::GetMeanNominalPoint(vekCoordinate& point) const
{
    if (GetCount() == 0)
        return false;
    vekCoordinate sum;
    for (int i = 0; i < GetCount(); ++i)
        sum.Add(GetAt(i)->GetPoint());
    sum.Scale(1.0 / GetCount());
    point = sum;
    return true;
}

bool vekMeasuredErrorCO::CalculateStatistics(double& mean, double& range, double& stdDev, double& meanSquare) const
{
    // The results are cleared before anything is counted, so a caller that ignores a false answer
    // reads zeros, not older figures.
    mean = 0.0;
    range = 0.0;
    stdDev = 0.0;
    meanSquare = 0.0;
    int n = 0;
    double sum = 0.0;
    double minimum = 1e9;
    double maximum = -1e9;
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMeasuredError* error = GetAt(i);
        if (!error->IsValid())
            continue;
        const double value = error->GetError();
        ++n;
        sum += value;
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
    }
    if (n == 0)
        return false;
    const double average = sum / n;
    double deviations = 0.0;
    double squares = 0.0;
    // A second pass is needed because the deviations are taken from the mean, which is known only
    // after the first. It must skip the same errors, or the sums would not match n.
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMeasuredError* error = GetAt(i);
        if (!error->IsValid())
            continue;
        const double value = error->GetError();
        deviations += (value - average) * (value - average);
        squares += value * value;
    }
    mean = average;
    range = maximum - minimum;
    // This holds the variance until the root is taken below. For values 1, 2 and 3 the mean is 2,
    // the range 2, the variance 2/3, the standard deviation about 0.816 and the mean square 14/3.
    // The divisor is n, not n - 1, so a single valid error gives 0 rather than a division by zero.
    stdDev = deviations / n;
    meanSquare = squares / n;
    if (stdDev > 0.0)
        stdDev = std::sqrt(stdDev);
    return true;
}

bool vekMeasuredErrorCO::CalculateStatistics(vekMeasuredErrorStats& stats) const
{
    // The figures are written straight into the stats object, so a false answer leaves these four
    // at 0 there as well.
    return CalculateStatistics(stats.GetMeanRef(), stats.GetRangeRef(), stats.GetStdDevRef(), stats.GetSrrRef());
}

bool vekMeasuredErrorCO::GetMean(double& mean) const
{
    double range = 0.0;
    double stdDev = 0.0;
    double meanSquare = 0.0;
    // The mean becomes 0 when the answer is false, whatever it held before.
    return CalculateStatistics(mean, range, stdDev, meanSquare);
}

int vekMeasuredErrorCO::CountOutOfTolerance() const
{
    int count = 0;
    // The validity test comes first because an error that was never calculated holds -1e9 by
    // default and would otherwise count as below its limit. No error is therefore counted both
    // here and in CountInvalid.
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->IsValid() && GetAt(i)->IsOutOfTolerance())
            ++count;
    return count;
}

int vekMeasuredErrorCO::CountInvalid() const
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetAt(i)->IsValid())
            ++count;
    return count;
}
