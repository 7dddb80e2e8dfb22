#pragma once
// A sub-fitter whose steps are scripted: each step moves the system's origin by a fixed
// shift (parent axes) and the fitter's total offset by a fixed amount, and one chosen step
// fails after scrambling the system. It logs its calls in a shared list.

#include "vekCoordinate.h"
#include "vekFitCalculator.h"

#include <vector>

class vekUTestScriptedCalculator : public vekFitCalculator
{
public:
    vekUTestScriptedCalculator(vekFitter& fitter, int16_t errorMode, int id, std::vector<int>* log)
        : vekFitCalculator(fitter, TYPE_TRANSLATION, errorMode), m_id(id), m_log(log)
    {
    }

    bool Calculate(vekCoordinateSystem& system) override;

    vekCoordinate m_shift;
    double m_offsetStep = 0.0;
    // The step (from 1) that fails; 0 for none, -1 for every step.
    int m_failAt = 0;
    int m_calls = 0;
    // The origins the steps were handed.
    std::vector<vekCoordinate> m_received;

private:
    int m_id;
    std::vector<int>* m_log;
};
