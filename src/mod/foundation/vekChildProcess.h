#pragma once
// Another program started by this one and watched or ended from here. By default it runs
// on its own (a session of its own, its output shared with this program's, no input);
// after UsePipes the caller writes to its standard input and reads what it writes to its
// standard output and error. The program runs from an argument vector made from its command
// line by the usual quoting rules, never through a shell. When the object goes, a child that
// still runs is ended, together with what it started, unless it was detached.

#include "vekString.h"

#include <memory>

namespace platform { class Process; }

class vekChildProcess
{
public:
    // The exit code that means "still running".
    static constexpr int STILL_ACTIVE = 259;

    // The program (enclosed in double quotes when it holds a blank) and, after a blank, the
    // arguments make the command line. An empty working directory is the current folder now.
    vekChildProcess(const char* program, const char* arguments, const char* workingDirectory);
    // A whole command line, used as it is.
    vekChildProcess(const char* commandLine, const char* workingDirectory);
    // Ends the child (and what it started) when it still runs and was not detached.
    virtual ~vekChildProcess();
    vekChildProcess(const vekChildProcess&) = delete;
    vekChildProcess& operator=(const vekChildProcess&) = delete;

    // Pipes, no session of its own; call before Start.
    void UsePipes();
    // True when the program was started. False when it cannot be found or run, or the working
    // directory is missing. A child from an earlier Start is let go first, as the destructor
    // would.
    bool Start();
    // What the child has written so far, without waiting: reads while bytes wait, at most
    // 1023 a read, and stops once 10240 or more were collected; the rest stays for the next
    // call. Empty without pipes or before a start.
    vekString ReadOutput();
    // Writes the text to the child's standard input; false when it no longer reads its
    // input, or without pipes.
    bool WriteInput(const char* text);
    // True while the child runs (its exit code is STILL_ACTIVE); false when it has ended or
    // its state cannot be told.
    bool IsRunning();
    // The exit code; STILL_ACTIVE while running; -1 when it cannot be obtained. A child
    // ended by a signal answers 128 + the signal's number.
    int GetExitCode();
    // Ends the child and what it started at once with exit code 99; false when none runs.
    bool Terminate();
    // Lets the child run on after this object goes.
    void Detach();

private:
    std::unique_ptr<platform::Process> m_handles;
    vekString m_workingDirectory;
    vekString m_arguments;
    vekString m_program;
    vekString m_commandLine;
    bool m_ownConsole = true;
    bool m_detached = false;

    // The command line Start runs.
    vekString BuildCommandLine() const;
    void SetWorkingDirectory(const char* folder);
};
