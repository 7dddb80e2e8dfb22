// The translation step: one step moves the system by the difference of the mean measured
// and mean nominal points, measured along the system's own axes; without errors it fails
// and changes nothing. The offset step beside it moves the common surface offset.

#include "vekFittingUTestData.h"
#include "vekMeasuredData.h"
#include "vekOffsetCalculator.h"
#include "vekString.h"
#include "vekTranslationCalculator.h"
#include "vekUTest.h"

#include <cmath>

class vekTranslationCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckOneStep();
        CheckNoErrors();
        CheckOffsetStep();
        return HasPassed();
    }

private:
    void CheckOneStep()
    {
        struct Row
        {
            double startTurn;  // the start system turned about Z by this (degrees)
            double knownTurn;  // the data turned about Z by this
            vekCoordinate shift;
        };
        const Row rows[] = {
            {0.0, 0.0, vekCoordinate(1, 2, 3)},
            {90.0, 90.0, vekCoordinate(1, 2, 3)},
            {-35.0, -35.0, vekCoordinate(-4, 0.5, 7)},
        };
        for (const Row& row : rows)
        {
            vekFittingUTestFixture f;
            vekCoordinateSystem known;
            vekFittingUTestData::MakeKnownSystem(known, vekVector(0, 0, 1), row.knownTurn, row.shift);
            f.AddKnownData(25, known);
            vekCoordinateSystem system;
            vekFittingUTestData::MakeKnownSystem(system, vekVector(0, 0, 1), row.startTurn, vekCoordinate());
            f.m_fitter.Evaluate(system);
            vekTranslationCalculator step(f.m_fitter, 0);
            const bool moved = step.Calculate(system);
            const double distance = vekFittingUTestData::SystemDistance(system, known);
            vekString message;
            message.Format("Turned %g degrees, shift (%g, %g, %g): one step should land on the data, off by %.3g", row.startTurn,
                           row.shift.GetX(), row.shift.GetY(), row.shift.GetZ(), distance);
            Assert(1, moved && distance < 1e-12, message);
        }
    }

    void CheckNoErrors()
    {
        vekFittingUTestFixture f;
        vekTranslationCalculator step(f.m_fitter, 0);
        vekCoordinateSystem system;
        system.Translate(vekCoordinate(1, 2, 3));
        const vekCoordinateSystem given(system);
        Assert(10, !step.Calculate(system) && system == given, "Before any evaluation there are no errors: no step");
        f.m_fitter.Evaluate(system);
        Assert(11, !step.Calculate(system) && system == given, "Empty data gives no errors: no step");

        // Errors whose weights are all 0 leave an empty adjusted set.
        vekFittingUTestFixture g;
        g.AddKnownData(5, given);
        for (int i = 0; i < g.m_data.GetCount(); ++i)
            g.m_data.GetAt(i)->SetWeight(0.0);
        g.m_fitter.Evaluate(vekCoordinateSystem());
        vekTranslationCalculator zero(g.m_fitter, 0);
        vekOffsetCalculator offset(g.m_fitter, 0);
        Assert(12, !zero.Calculate(system) && system == given && !offset.Calculate(system) && g.m_fitter.GetTotal() == 0.0,
               "An empty adjusted set should make both steps fail and change nothing");
    }

    void CheckOffsetStep()
    {
        // Points on a sphere-like shape measured 0.2 outside along their normals, error
        // mode 1: the mean error is 0.2, and the offset takes it up in one step.
        vekFittingUTestFixture f;
        f.AddKnownData(16, vekCoordinateSystem(), 0.2);
        f.m_data.SetErrorMode(1);
        vekCoordinateSystem system;
        f.m_fitter.Evaluate(system);
        vekOffsetCalculator step(f.m_fitter, 1);
        Assert(20, step.Calculate(system), "The offset step should succeed with errors");
        vekString message;
        message.Format("Offset step: total %.12g and item offset %.12g, expected 0.2", f.m_fitter.GetTotal(),
                       f.m_data.GetAt(7)->GetSurfaceOffset());
        Assert(21, std::fabs(f.m_fitter.GetTotal() - 0.2) < 1e-12 && std::fabs(f.m_data.GetAt(7)->GetSurfaceOffset() - 0.2) < 1e-12,
               message);
        Assert(22, system.GetMatrix().IsUnit() && system.GetOrigin().Distance(vekCoordinate()) == 0.0,
               "The offset step leaves the system alone");
        const double figure = f.m_fitter.Evaluate(system);
        vekString after;
        after.Format("With the offset taken up the errors are 0: figure %.3g", figure);
        Assert(23, figure < 1e-12, after);
    }
};

VEK_REGISTER_UTEST(vekTranslationCalculatorUTest);
