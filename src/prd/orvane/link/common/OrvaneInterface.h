#pragma once
// Base of the machine interfaces, one per machine type. The main frame creates one, calls
// Initialise with itself, its command log window, the offline flag and its callback, routes
// its menu commands, timer ticks, listener notifications and server events to it, and
// deletes it when the main window goes. The base gives every interface its polling timer
// (timer 1 of the frame's window), its log rows, the menu slots, an event manager and a few
// shared operations. User-interface thread only.

#include "OrvaneIFEventMGR.h"
#include "vekString.h"

#include <cstdarg>
#include <memory>

class OrvaneFrameIF;
class OrvaneLogIF;
class vekCallbackInfo;
class vekCommandWindowEntry;
class vekMutex;

// The frame's callback: a record in, an answer out.
using OrvaneCallback = int (*)(vekCallbackInfo& info);

// The state of a menu command as its update handler sets it.
struct OrvaneCommandUI
{
    bool enabled = true;
    bool checked = false;
};

class OrvaneInterface
{
public:
    static constexpr int POLL_TIMER = 1;
    static constexpr int MAX_LOG_COLUMNS = 7;
    // The callback record by which long work asks the frame to handle the waiting window
    // messages, so the window stays responsive.
    static constexpr int CODE_PROGRESS = 154;

    // Not polling, no frame, no log window, no mutex, no callback, no handlers.
    OrvaneInterface(const char* name, int manual);
    OrvaneInterface(const OrvaneInterface&) = delete;
    OrvaneInterface& operator=(const OrvaneInterface&) = delete;

    // Stores the frame's parts; logs "Running in Automatic Mode" in automatic mode and
    // "Interface Active: <name>", then Start.
    void Initialise(OrvaneFrameIF* frame, OrvaneLogIF* log, bool offline, OrvaneCallback callback);

    virtual void Start();
    // Menu "Connect".
    virtual void OnConnect();
    virtual void Disconnect();
    // Server events and command-dialog codes; the base answers false.
    virtual bool OnEvent(int code, void* data);
    // Checked while polling.
    virtual void OnUpdateConnect(OrvaneCommandUI& ui);
    virtual void OnExport();
    // Enabled in manual mode.
    virtual void OnUpdateExport(OrvaneCommandUI& ui);
    virtual void OnImport();
    virtual void OnUpdateImport(OrvaneCommandUI& ui);
    virtual void OnCaptureInfo();
    virtual void OnUpdateCaptureInfo(OrvaneCommandUI& ui);
    virtual void OnPoll();
    // Stops polling when it is on.
    virtual ~OrvaneInterface();
    // Pads the row with "----" columns up to seven, adds the time and hands it to the log
    // window; nothing without one.
    virtual void AddLogEntry(vekCommandWindowEntry& entry);
    // A row of the kind and the formatted text.
    virtual void LogV(const char* kind, const char* format, va_list arguments) __attribute__((format(printf, 3, 0)));

    // Polls every `milliseconds` through timer 1 and marks the state with the named mutex
    // "vekOrvaneConnected".
    void StartPolling(int milliseconds);
    void StopPolling();
    bool IsPolling() const { return m_pollInterval != -1; }
    // Timer 1 only: OnPoll between stopping and restarting the timer, so polls never
    // overlap and a poll that stops polling ends the ticks.
    void OnTimer(int id);

    void LogMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // One row from a text cut at the separator (empty pieces skipped, at most seven
    // columns); "*CLEAR*" (any case) clears the log instead.
    void AddLogRow(const vekString& text, char separator);
    void ClearLog();
    // Opens a regular file with the program the desktop associates with it; otherwise logs
    // "Missing <path>" as an error. When no program to open files can be started, or the one
    // started fails (xdg-open finds no viewer for the file), an error row and a message box
    // name the file.
    void OpenWithShell(const vekString& path);
    // Asks the frame for a fitting file (suffix "fit" or "spf") whose capture file
    // "PC_<time stamp>.msr" exists beside it; empty after a cancel or a refused file (the
    // reason shown in a message box).
    vekString SelectFittingFile(const char* title, const char* start, const char* suffix);
    // The frame's callback; 0 without one.
    int NotifyCallback(vekCallbackInfo& info);

    const vekString& GetName() const { return m_name; }
    OrvaneFrameIF* GetFrame() const { return m_frame; }
    OrvaneLogIF* GetLog() const { return m_log; }
    OrvaneIFEventMGR& GetEventMGR() { return m_eventMGR; }
    bool GetOfflineFlag() const { return m_offline; }
    int GetManualFlag() const { return m_manual; }
    int GetPollInterval() const { return m_pollInterval; }

    // The name of the mutex that marks a polling interface.
    static constexpr const char* CONNECTED_MUTEX = "vekOrvaneConnected";

protected:
    // A row of the kind, the tag column when one is given, and the formatted text, handed
    // to AddLogEntry.
    void LogRowV(const char* kind, const char* tag, const char* format, va_list arguments)
        __attribute__((format(printf, 4, 0)));

private:
    // Lives as long as the interface: work that ends beside the loop looks before it reports.
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    // An error row and a message box with the text.
    void ReportOpenFailure(const vekString& text);

    int m_manual;
    int m_pollInterval = -1;
    OrvaneFrameIF* m_frame = nullptr;
    OrvaneLogIF* m_log = nullptr;
    vekString m_name;
    bool m_offline = false;
    std::unique_ptr<vekMutex> m_connectedMutex;
    OrvaneCallback m_callback = nullptr;
    OrvaneIFEventMGR m_eventMGR;
};
