#pragma once
// How the fitter compares measured data with its nominals in a trial system: the measured
// data computes its errors there (the system becomes its "Fit" system). Another comparison
// can be supplied by deriving from this one.

class vekCoordinateSystem;
class vekMeasuredDataCO;

class vekFitCompare
{
public:
    // The data is the caller's and must outlive the comparison.
    explicit vekFitCompare(vekMeasuredDataCO& data) : m_data(data) {}
    vekFitCompare(const vekFitCompare&) = delete;
    vekFitCompare& operator=(const vekFitCompare&) = delete;
    virtual ~vekFitCompare();

    virtual void Compare(const vekCoordinateSystem& system);
    vekMeasuredDataCO& GetMeasuredData() { return m_data; }

private:
    vekMeasuredDataCO& m_data;
};
