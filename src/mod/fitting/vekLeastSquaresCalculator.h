#pragma once
// Sub-fitter step (type 3): the rigid transformation (rotation and translation) that best
// maps the measured points of the fitter's adjusted errors onto their nominal points.
// Each error counts by default only along the direction from its nominal to its measured
// point (directional weights); when those directions cannot fix all three axes (all
// parallel) every error counts in full. The rotation is found by Newton steps with a
// trust region on a small-rotation vector; the translation through the weighted centroids.

#include "vekFitCalculator.h"
#include "vekMatrix.h"

#include <vector>

class vekMeasuredErrorCO;

class vekLeastSquaresCalculator : public vekFitCalculator
{
public:
    // Answers of Solve.
    static constexpr int SOLVED = 0;
    static constexpr int SINGULAR = 2;
    static constexpr int TOO_MANY_ITERATIONS = 3;
    static constexpr int WORSE = 5;
    static constexpr int NO_ERRORS = 6;

    vekLeastSquaresCalculator(vekFitter& fitter, int16_t errorMode);
    ~vekLeastSquaresCalculator() override;

    // The system becomes system o delta with the solved transformation; false, the system
    // unchanged, without adjusted errors or when the solution was refused.
    bool Calculate(vekCoordinateSystem& system) override;
    // Solves on the fitter's adjusted errors: SOLVED (the transformation is kept), SINGULAR,
    // TOO_MANY_ITERATIONS, WORSE (worse than no change by more than the fit tolerance) or
    // NO_ERRORS. before and after are the weighted root-mean-square deviations without and
    // with the transformation.
    int Solve(double& before, double& after);
    // Solves on the given errors (the fit tolerance decides WORSE).
    int SolveErrors(const vekMeasuredErrorCO& errors, double fitTolerance, double& before, double& after);
    // The last accepted transformation: [R | t], mapping measured points onto nominals.
    const vekMatrix& GetTransformation() const { return m_transformation; }
    // The Newton iterations of the last solve.
    int GetLastIterations() const { return m_iterations; }

private:
    vekMatrix m_transformation;
    int m_iterations = 0;
    // Per error: nominal, measured, the unit direction v of a directional weight (W = v v^T;
    // the unit matrix otherwise) and the rotated measured point; kept between solves so that
    // repeated steps do not allocate.
    std::vector<double> m_p;
    std::vector<double> m_q;
    std::vector<double> m_v;
    std::vector<double> m_rotated;

    // Fills the per-error buffers; answers the weighted mean square of p - q.
    double Load(const vekMeasuredErrorCO& errors, bool directional);
    // out = W x for error e.
    void Weigh(bool directional, int e, const double* x, double* out) const;
};
