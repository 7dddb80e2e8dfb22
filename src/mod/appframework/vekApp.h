#pragma once
// The application base of every program of the framework: the one application object, its
// main frame, its command line, its product number, the idle handler that marks the program
// as up with the "_READY" and "_LISTENING" mutexes, and the run from start-up through the
// message loop to the exit.

#include "vekString.h"

#include <memory>

class vekCommandLineInfo;
class vekFrame;
class vekMutex;

class vekApp
{
public:
    // At the end, closed connections' last bytes go out while their peers take them, for no
    // longer than this in all: a stop is bounded however slowly a peer reads.
    static constexpr int EXIT_LINGER_MILLISECONDS = 5000;
    explicit vekApp(const vekString& productNumber);
    virtual ~vekApp();
    vekApp(const vekApp&) = delete;
    vekApp& operator=(const vekApp&) = delete;

    // The process's application object (null before one registers and after it is gone).
    static void SetApp(vekApp* application);
    static vekApp* GetApp();
    // Clears the application's main-frame pointer; the frame's destructor calls it.
    static void ClearMainFrame();

    // The whole run: InitApplication, InitInstance, the message loop unless start-up asked
    // to end, ExitInstance. Answers the process's exit code: the one set with SetExitCode,
    // else 1 when InitInstance failed and the loop's code otherwise. Stop signals during the
    // end after the loop are ignored; when one ended the loop, they stay ignored after Run
    // returns, so the process's exit keeps that code.
    int Run(int argc, char** argv);

    virtual vekCommandLineInfo* GetCommandLineInfo() { return m_commandLineInfo.get(); }
    // Deletes the held info, then holds (owns) the given one; null leaves none.
    virtual void SetCommandLineInfo(vekCommandLineInfo* info);
    // The info's Parse with the process's arguments and the folder.
    virtual void ParseCommandLine(vekCommandLineInfo* info, const vekString& programFolder);
    // The executable's folder, normalised with its closing separator: the folder the command
    // line is parsed against and the configuration folder.
    static vekString GetProgramFolder();
    // Idle work of the program; true when it wants to be called again soon.
    virtual bool OnIdleWork(int idleCount);
    // The program's main initialisation; false ends the program.
    virtual bool StartUp() = 0;

    // The configuration folder becomes the executable's folder; configuration names get
    // ".cfg" unless the program chose another suffix.
    virtual bool InitApplication();
    // Command line, StartUp, and the main window shown.
    virtual bool InitInstance();
    // Called whenever the message queue has run empty: makes the marker mutexes once, then
    // the idle work. True while idle work asks for more; false lets the loop sleep until the
    // next message, timer or socket notification.
    virtual bool OnIdle(int idleCount);
    // The command line is released and the main frame forgotten; answers the exit code.
    virtual int ExitInstance();

    vekFrame* GetMainFrame() const { return m_mainFrame; }
    // The frame object becomes the application's: the run deletes it once its window is
    // gone (closing it first when it still stands), as the class library's frame deletes
    // itself after its last message.
    void SetMainFrame(vekFrame* frame) { m_mainFrame = frame; }
    // Makes the main frame the window whose closing ends the loop, and initialises it.
    void AttachMainFrame();
    const vekString& GetProductNumber() const { return m_productNumber; }
    void SetProductNumber(const vekString& number) { m_productNumber = number; }
    const vekString& GetAppName() const { return m_appName; }
    void SetAppName(const vekString& name) { m_appName = name; }

    // The code the process ends with, whatever the loop answers; 0 leaves it to the run.
    void SetExitCode(int code) { m_exitCode = code; }
    int GetExitCode() const { return m_exitCode; }
    // Start-up is over and the program ends without running the message loop.
    void SetEndAfterStartUp(bool end) { m_endAfterStartUp = end; }
    bool HasReadyMutex() const { return m_readyMutex != nullptr; }
    bool HasListeningMutex() const { return m_listeningMutex != nullptr; }

    int GetArgCount() const { return m_argc; }
    char** GetArgs() const { return m_argv; }

private:
    vekFrame* m_mainFrame = nullptr;
    std::unique_ptr<vekCommandLineInfo> m_commandLineInfo;
    vekString m_productNumber;
    std::unique_ptr<vekMutex> m_readyMutex;
    std::unique_ptr<vekMutex> m_listeningMutex;
    bool m_readyTried = false;
    bool m_listeningTried = false;
    vekString m_appName;
    int m_exitCode = 0;
    bool m_endAfterStartUp = false;
    int m_argc = 0;
    char** m_argv = nullptr;

    void MakeMarkerMutexes();
    void DeleteMainFrame();
};
