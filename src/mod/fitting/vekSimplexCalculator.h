#pragma once
// Sub-fitter step (type 5): a downhill-simplex (Nelder-Mead) search over up to seven
// parameters, the translation X, Y, Z, the "XYZr" Euler angles (degrees) and the common
// surface offset of the measured data, those the degrees of freedom free. The objective is
// the mean square of the adjusted errors. No derivatives are needed, so the offset can be
// fitted together with the pose.

#include "vekFitCalculator.h"

#include <cstddef>
#include <vector>

class vekMask;

class vekSimplexCalculator : public vekFitCalculator
{
public:
    static constexpr int PARAMETERS = 7;

    vekSimplexCalculator(vekFitter& fitter, int16_t errorMode);
    ~vekSimplexCalculator() override;

    // One complete search from the system. False when nothing is free, there are no
    // adjusted errors, or the result is worse than the start by more than the fit
    // tolerance; the system and the surface offsets are then exactly as given.
    bool Calculate(vekCoordinateSystem& system) override;
    // The search over the parameters of v (n of them) whose bit (1 to n) the mask sets,
    // from a simplex of the initial step, until every vertex coordinate and value agree
    // within the tolerance or the iteration limit is reached; v receives the best vertex
    // and best its value. False only when the mask frees none of the parameters.
    bool Minimise(double* v, const vekMask& mask, int n, double& best, double step, double tolerance);
    // Mean square of the adjusted errors of the system v describes, with v's offset applied.
    double Objective(const double* v);

    int GetIterations() const { return m_iterations; }
    int GetIterationLimit() const { return m_iterationLimit; }
    void SetIterationLimit(int limit) { m_iterationLimit = limit; }

private:
    int m_free = -1;
    int m_total = -1;
    std::vector<int> m_map;
    int m_valueColumn = 0;
    std::vector<int> m_largest;
    std::vector<int> m_smallest;
    std::vector<double> m_centroid;
    std::vector<double> m_trial;
    std::vector<double> m_vertices;
    int m_iterationLimit = 5000;
    double m_alpha = 1.0;
    double m_gamma = 2.0;
    double m_beta = 0.5;
    double m_appliedOffset = 0.0;
    int m_iterations = 0;

    double* Vertex(int k) { return &m_vertices[static_cast<std::size_t>(k) * static_cast<std::size_t>(m_free + 1)]; }
    // Writes the free coordinates into v, evaluates, stores the value in the last column.
    void EvaluateVertex(double* vertex, double* v);
    void Rank();
    // The system the translation and angles describe.
    static void BuildSystem(const double* v, const vekMask* mask, vekCoordinateSystem& system);
};
