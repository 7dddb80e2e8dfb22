#pragma once
// An application with the built-in test harness: after the program's start-up it either
// carries out the "-utest" command of the test-run controller (with the main window hidden)
// or shows the main window and hands a "-r" script to the main frame. A "-utest" run works on a
// copy of the program's configuration file in the run's scratch folder, so the tests leave the
// program's folder as they found it.

#include "vekApp.h"
#include "vekUTestRegister.h"

class vekAppWithTestHarness : public vekApp
{
public:
    explicit vekAppWithTestHarness(const vekString& productNumber);
    ~vekAppWithTestHarness() override;

    bool InitInstance() override;

    vekUTestRegister& GetTestController() { return m_testController; }

    // The test name for a script path: the name of the folder beginning with "vektest" that
    // holds a script whose extension has only the letters V, B and S; else "Unknown".
    static vekString GetScriptTestName(const vekString& scriptPath);

private:
    vekUTestRegister m_testController;

    // A unit-test run is over: its summary lines, and its exit code for the process.
    void FinishUnitTestRun();
    // The default configuration file becomes a copy of it (when there is one) in the process's
    // scratch folder, which goes with the process.
    static void UseOwnConfiguration();
};
