#pragma once
// The main program's application: product number "30125", program type 5, configuration
// files ending in ".cfg"; one instance per user (mutex "vekOrvaneRunning"); its start-up
// makes the main frame. Without a configuration file of the user's it starts from the
// default configuration shipped beside the program.

#include "OrvaneDoc.h"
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
    OrvaneDoc& GetDocument() { return m_document; }

    // The configuration shipped with the program, in the program folder.
    static constexpr const char* DEFAULT_CONFIGURATION = "orvane.default.cfg";
    // When the configuration file does not exist, it is made as a copy of the shipped
    // default (said on standard output). False when neither exists or the copy fails.
    static bool ProvideConfiguration();

private:
    std::unique_ptr<vekMutex> m_runningMutex;
    bool m_otherInstance = false;
    OrvaneDoc m_document;
};
