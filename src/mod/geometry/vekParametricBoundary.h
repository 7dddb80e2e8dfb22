#pragma once
// Maps a value range (start, end) onto the parameters 0 to 1 and keeps the usable part of
// that parameter range (MinParametric to MaxParametric), so that a feature is approached
// only inside it. Nothing of it is saved.

#include "vekClassBase.h"

class vekParametricBoundary : public vekClassBase
{
public:
    // Parameters 0 to 1.
    vekParametricBoundary(double start, double end);
    // Copies all four values.
    vekParametricBoundary(const vekParametricBoundary& other) = default;
    vekParametricBoundary& operator=(const vekParametricBoundary& other) = default;
    ~vekParametricBoundary() override;

    void Assign(const vekParametricBoundary& other) { *this = other; }

    double GetStart() const { return m_start; }
    double GetEnd() const { return m_end; }
    double GetMinParametric() const { return m_minParametric; }
    void SetMinParametric(double t) { m_minParametric = t; }
    double GetMaxParametric() const { return m_maxParametric; }
    void SetMaxParametric(double t) { m_maxParametric = t; }

    // (value - start) / (end - start); MinParametric when start and end lie within 1e-9.
    double GetParameter(double value) const;
    // start + (end - start) * t.
    double GetValue(double t) const { return m_start + (m_end - m_start) * t; }

private:
    double m_start;
    double m_end;
    double m_minParametric = 0.0;
    double m_maxParametric = 1.0;
};
