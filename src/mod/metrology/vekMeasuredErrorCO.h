#pragma once
// One error per measured item, each held by one reference, with the statistics of the
// valid ones that the fitting calculators and reports use.

#include "vekCountedPointerCO.h"
#include "vekMeasuredError.h"

class vekCoordinateSystem;
class vekMeasuredErrorStats;

class vekMeasuredErrorCO : public vekCountedPointerCO<vekMeasuredError>
{
public:
    vekMeasuredErrorCO();
    explicit vekMeasuredErrorCO(int itemsPerPage);
    ~vekMeasuredErrorCO() override;

    // Appends a new copy; true. (Append shares the error itself.)
    bool AddError(const vekMeasuredError& error);
    // Reset, then copies of the other's errors.
    void SetFrom(const vekMeasuredErrorCO& other);
    void TransformToCsy(const vekCoordinateSystem& system);
    void TransformFromCsy(const vekCoordinateSystem& system);

    // The mean of all errors' measured points (valid or not); false, point unchanged, for
    // an empty collection.
    bool GetMeanMeasuredPoint(vekCoordinate& point) const;
    // The same over the nominal points.
    bool GetMeanNominalPoint(vekCoordinate& point) const;
    // Mean, range, population standard deviation and mean square of the valid errors'
    // values; false and all four 0 when no error is valid.
    bool CalculateStatistics(double& mean, double& range, double& stdDev, double& meanSquare) const;
    bool CalculateStatistics(vekMeasuredErrorStats& stats) const;
    // The mean alone; false without a valid error.
    bool GetMean(double& mean) const;
    // Valid errors outside their tolerance.
    int CountOutOfTolerance() const;
    // Errors that are not valid.
    int CountInvalid() const;
};
