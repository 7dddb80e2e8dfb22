#pragma once
// Mean, range, standard deviation and mean square (Srr) of a set of errors.

class vekString;

class vekMeasuredErrorStats
{
public:
    // All 0.
    vekMeasuredErrorStats() = default;
    virtual ~vekMeasuredErrorStats() = default;

    double GetMean() const { return m_mean; }
    void SetMean(double mean) { m_mean = mean; }
    double GetRange() const { return m_range; }
    void SetRange(double range) { m_range = range; }
    double GetStdDev() const { return m_stdDev; }
    void SetStdDev(double stdDev) { m_stdDev = stdDev; }
    double GetSrr() const { return m_srr; }
    void SetSrr(double srr) { m_srr = srr; }
    double& GetMeanRef() { return m_mean; }
    double& GetRangeRef() { return m_range; }
    double& GetStdDevRef() { return m_stdDev; }
    double& GetSrrRef() { return m_srr; }

    // All four within 1e-9.
    bool IsEqual(const vekMeasuredErrorStats& other) const;
    // "%8.4lf %8.4lf %8.4lf" of mean, range and standard deviation.
    vekString ToString() const;

private:
    double m_mean = 0.0;
    double m_range = 0.0;
    double m_stdDev = 0.0;
    double m_srr = 0.0;
};
