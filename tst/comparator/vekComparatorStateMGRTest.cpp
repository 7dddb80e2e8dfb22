// The comparator's state managers: a run can only be started in a state it can be held in.
// A Start (or, in the gauge, an Align) naming Invalid, Calibrate or Reset is refused with
// 2008 and leaves the manager as it was, so the next request is judged as before; the plain
// and gauge transitions around it still hold.

#include "vekComparatorStateMGR.h"
#include "vekGageCMPStateMGR.h"
#include "vekUTest.h"

#include <memory>

namespace
{
// Builds both the request sent to a manager and the pair it is expected to hold afterwards, so
// both sides of the final comparison are made the same way from the table's plain integers.
vekCMPStateInfo Request(int state, int action)
{
    return vekCMPStateInfo(vekComparatorState(state), vekComparatorAction(action));
}

// One request and what must be true after it. The held pair can differ from the requested one even
// when the request passes: Master with End gives code 0 but leaves Inactive with No Action.
struct Step
{
    int state;
    int action;
    int code;          // expected result code
    // Null skips the hint check; it does not require the hint to be empty.
    const char* hint;  // expected hint, or null
    int heldState;     // held afterwards
    int heldAction;
};

// The steps run in order on one manager, so each expectation builds on what the step before it
// left held.
struct Scenario
{
    const char* name;
    bool gauge;
    Step steps[4];
    // Kept by hand and must match the filled steps: a smaller number silently skips the last ones,
    // a larger one runs zeroed entries or, above 4, reads past the array.
    int count;
};

using S = vekComparatorState;
using A = vekComparatorAction;

// clang-format off
const Scenario kScenarios[] = {
    {"Start Calibrate is refused and Start Master still passes", false,
     {{S::CALIBRATE, A::START, 2008, "Cannot start a run in state Calibrate", S::INACTIVE, A::NO_ACTION},
      {S::MASTER, A::START, 0, nullptr, S::MASTER, A::START},
      {S::MASTER, A::END, 0, nullptr, S::INACTIVE, A::NO_ACTION}}, 3},
    {"Start Reset and Start Invalid are refused", false,
     {{S::RESET, A::START, 2008, "Cannot start a run in state Reset", S::INACTIVE, A::NO_ACTION},
      {S::INVALID, A::START, 2008, "Cannot start a run in state Invalid", S::INACTIVE, A::NO_ACTION},
      {S::MEASURE, A::START, 0, nullptr, S::MEASURE, A::START}}, 3},
    {"Load Calibrate still passes and holds nothing", false,
     {{S::CALIBRATE, A::LOAD, 0, nullptr, S::INACTIVE, A::NO_ACTION},
      {S::RESET, A::RESET, 0, nullptr, S::INACTIVE, A::NO_ACTION}}, 2},
    {"The plain refusals keep the run", false,
     {{S::MASTER, A::START, 0, nullptr, S::MASTER, A::START},
      {S::MASTER, A::START, 2007, "Cannot change to Start from Start", S::MASTER, A::START},
      {S::MEASURE, A::END, 2008, "Cannot change to Measure from Master", S::MASTER, A::START},
      {S::CALIBRATE, A::START, 2008, "Cannot change to Calibrate from Master", S::MASTER, A::START}}, 4},
    {"Gauge: Align Calibrate is refused, Align Master holds", true,
     {{S::CALIBRATE, A::ALIGN, 2008, "Cannot start a run in state Calibrate", S::INACTIVE, A::NO_ACTION},
      {S::MASTER, A::ALIGN, 0, nullptr, S::MASTER, A::ALIGN},
      {S::MASTER, A::LOAD, 2008, "Cannot change to Load from Alignment", S::MASTER, A::ALIGN},
      {S::MASTER, A::START, 0, nullptr, S::MASTER, A::START}}, 4},
    {"Gauge: Start Reset is refused", true,
     {{S::RESET, A::START, 2008, "Cannot start a run in state Reset", S::INACTIVE, A::NO_ACTION},
      {S::MEASURE, A::START, 0, nullptr, S::MEASURE, A::START},
      {S::MEASURE, A::ALIGN, 0, nullptr, S::MEASURE, A::ALIGN},
      {S::MEASURE, A::QUIT, 0, nullptr, S::INACTIVE, A::NO_ACTION}}, 4},
};
// clang-format on
} // namespace

class vekComparatorStateMGRTest : public vekUTest
{
public:
    bool Run() override
    {
        // Runs on across scenarios. A step with a hint uses three numbers and one without uses
        // two, so the first scenario takes 1 to 3, 4 to 5 and 6 to 7, and a step added there
        // shifts the later ones.
        int check = 1;
        for (const Scenario& scenario : kScenarios)
        {
            // A fresh manager for each scenario, so a run still held at the end of one, such as
            // Measure with Start, cannot affect the next.
            std::unique_ptr<vekComparatorStateMGR> manager;
            if (scenario.gauge)
                manager = std::make_unique<vekGageCMPStateMGR>();
            else
                manager = std::make_unique<vekComparatorStateMGR>();
            for (int i = 0; i < scenario.count; ++i)
            {
                const Step& step = scenario.steps[i];
                const vekError result = manager->ApplyStateInfo(Request(step.state, step.action));
                vekString message;
                message.Format("%s, step %d: expected code %d, got %d (%s)", scenario.name, i + 1, step.code,
                               static_cast<int>(result.GetCode()), result.GetHint().GetString());
                Assert(check++, result.GetCode() == step.code, message);
                if (step.hint)
                    AssertText(check++, result.GetHint(), step.hint, message);
                // Reuses the message buffer, so it must follow the code and hint checks, which
                // both report the earlier text.
                message.Format("%s, step %d: expected to hold %d/%d, holds %d/%d", scenario.name, i + 1, step.heldState,
                               step.heldAction, manager->GetStateInfo().GetState().GetValue(),
                               manager->GetStateInfo().GetAction().GetValue());
                // Checked after refusals too: Measure with End against a held Master Start must
                // give 2008 and still hold Master Start.
                Assert(check++, manager->GetStateInfo() == Request(step.heldState, step.heldAction), message);
            }
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorStateMGRTest);
