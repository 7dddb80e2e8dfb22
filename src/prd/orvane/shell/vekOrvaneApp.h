#pragma once
// The main program's application: product number "30125", program type 5, configuration
// files ending in ".cfg"; one instance per user (mutex "vekOrvaneRunning", refusing to
// start when no folder private to the user can hold it); its start-up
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
    // Exit code when no folder private to the user holds the single-instance guard.
    static constexpr int EXIT_NO_PRIVATE_FOLDER = 5;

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
    // Says why the program does not start (standard error, a box where one can be seen, the
    // log) and sets the exit code; false.
    bool Refuse(const vekString& text, int exitCode);

    std::unique_ptr<vekMutex> m_runningMutex;
    bool m_otherInstance = false;
    OrvaneDoc m_document;
};
