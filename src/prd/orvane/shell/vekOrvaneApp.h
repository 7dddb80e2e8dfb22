#pragma once
// The main program's application: product number "30125", program type 5, configuration
// files ending in ".cfg"; one instance per user (mutex "vekOrvaneRunning"); its start-up
// makes the main frame.

#include "vekAppWithTestHarness.h"

#include <memory>

class vekMutex;

class vekOrvaneApp : public vekAppWithTestHarness
{
public:
    // Exit code of a second instance that was refused.
    static constexpr int EXIT_ALREADY_RUNNING = 3;

    vekOrvaneApp();
    ~vekOrvaneApp() override;

    bool InitInstance() override;
    // Working folder, application log, single-instance check, main frame.
    bool StartUp() override;

    bool IsOtherInstanceRunning() const { return m_otherInstance; }

private:
    std::unique_ptr<vekMutex> m_runningMutex;
    bool m_otherInstance = false;
};
