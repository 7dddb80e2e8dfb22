#pragma once
// One run of a G-code program file through the Mill link, driven by the message loop: it
// asks the machine where it stands (the first arc of the program starts there), then sends
// one line at a time and reads the next only once the server has completed the commands of
// the line before. So the loop stays free between lines (the window answers, a Stop acts at
// once), and when the run is stopped nothing but the line in flight has gone to the server.
//
// The run never waits inside a call: Start and every step return at once; a step comes again
// when the owner's server completes a command (Wake) or, at the latest, after a short check
// interval. The run ends at the end of the file or at the first step after the owner's running
// flag was cleared (End does it at once); ending stops the progress indicator and raises
// OrvaneMillInterface::CODE_PROGRAM_FINISHED. User-interface thread only.


#include "plTimer.h"

#include <cstdio>
#include <memory>

class OrvaneMillInterface;
class vekFile;
class vekFileName;
class vekProgressBase;

class vekMillProgramRun
{
public:
    // How long a step waits for a completion before it looks again by itself.
    static constexpr int CHECK_INTERVAL_MS = 100;
    // Lines taken in one step when they send nothing (skipped, comments), so one step stays
    // short however many such lines follow each other.
    static constexpr int LINES_PER_STEP = 64;

    // Neither the owner nor the progress indicator (may be null) is owned.
    vekMillProgramRun(OrvaneMillInterface& owner, vekProgressBase* progress);
    ~vekMillProgramRun();
    vekMillProgramRun(const vekMillProgramRun&) = delete;
    vekMillProgramRun& operator=(const vekMillProgramRun&) = delete;

    // Opens the file and starts sending from the start line on; false when a run is under way
    // or the file cannot be read (then logged, and the run has ended at once).
    bool Start(const vekFileName& file, int startLine);
    // The next step comes at the loop's next turn (a command completed, or the run was
    // stopped).
    void Wake();
    // Ends the run now when one is under way (the line in flight is left to the server).
    void End();
    bool IsActive() const { return m_stream != nullptr; }
    // Lines of the file read so far.
    int GetLinesRead() const { return m_number - 1; }

private:
    OrvaneMillInterface& m_owner;
    vekProgressBase* m_progress;
    std::unique_ptr<vekFile> m_program;
    // The open program while a run is under way; null otherwise.
    std::FILE* m_stream = nullptr;
    int m_startLine = 1;
    int m_number = 1;
    long long m_bytes = 0;
    // The tag of the last command sent (the line in flight, or the position query); 0 when
    // nothing waits for the server.
    int m_waitTag = 0;
    bool m_positionAsked = false;
    platform::Timer m_timer;
    // Shows the progress on a turn of its own (the indicator pumps messages).
    platform::Timer m_progressTimer;

    void Step();
    // True while the server has not completed the command of m_waitTag.
    bool IsWaiting();
    // Reads and sends lines until one is in flight or a step's share is taken; false at the
    // end of the file.
    bool SendLines();
    void ShowProgress();
};
