#pragma once
// The machine interface of the types "IPP" and "I++": the program as an I++ proxy. It builds
// the proxy manager with its plug-in host from the machine type's configuration section,
// keeps the frame's server listening while polling, passes the server's client events to the
// proxy, logs the traffic in four columns (direction, tag, text, time) and lets the plug-in
// write its diagnostic report.
//
// Settings of the machine type's section: HOST ("127.0.0.1"), PORT (0), RETRY (3),
// RETRYINTERVAL (5 seconds), PlugIn1 (none), PollTime (200 ms); of section Comparator:
// DiagDir and ImportDir; of section MasterData: DefaultPath (each the temporary folder).

#include "OrvaneIPPEventHDLR.h"
#include "OrvaneMasterWatch.h"
#include "OrvaneInterface.h"
#include "vekCommandWindowEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OrvaneIPPMGR;
class OrvaneReportMaker;
class vekIPServer;
class vekzolProxyMGR;

class OrvaneIPPInterface : public OrvaneInterface
{
public:
    static constexpr int CODE_LOAD_MASTER = 165;

    // The frame's listening server is not owned.
    OrvaneIPPInterface(const char* name, int manual, vekIPServer* server);
    // Ends the clients (EndClients) because the proxy is shutting down, stops listening when
    // polling, unloads the plug-in, deletes the proxy manager.
    ~OrvaneIPPInterface() override;

    // Logs "Created IPlusPlus", registers the event handler, builds the proxy manager and
    // the plug-in host from the configuration, then starts polling.
    void Start() override;
    // Polling on (PollTime), with a first poll at once, or off (and the listener closed).
    void OnConnect() override;
    // Ends the clients (EndClients) because the operator disconnected the proxy, then closes
    // the listeners; the next Connect listens again.
    void Disconnect() override;
    // CODE_LOAD_MASTER load a master (data: the vekFileName); vekIPServer::EVENT_REMOVED a
    // client went; vekIPServer::EVENT_ACCEPTED a client came
    // (false); EVENT_CLIENT_WAITING and EVENT_CLIENT_ENDED (of a client that had sent
    // something) logged as warnings, EVENT_CLIENT_CUT_OFF as an error; EVENT_CLIENT_FINISHED
    // kept by the proxy while the client has commands open; others true.
    bool OnEvent(int code, void* data) override;
    // The plug-in's report into DiagDir; an error's hint is logged whole.
    void OnExport() override;
    void OnUpdateExport(OrvaneCommandUI& ui) override;
    // Asks for a data file and shows its report.
    void OnImport() override;
    void OnUpdateImport(OrvaneCommandUI& ui) override;
    // The plug-in's report, then the newest file of DiagDir shown.
    void OnCaptureInfo() override;
    // Keeps the proxy listening and cuts off the clients that have stopped reading.
    void OnPoll() override;
    // Adds the time column and hands the row to the log window (no padding).
    void AddLogEntry(vekCommandWindowEntry& entry) override;
    // The columns kind, " " and the formatted text.
    void LogV(const char* kind, const char* format, va_list arguments) override __attribute__((format(printf, 3, 0)));

    // Whether the plug-in's run is the operator's, started here rather than by a client: it
    // outlives the clients and the server link. None here.
    virtual bool HasOperatorRun() const { return false; }
    // An I++ line in the log: direction ("Received", "Sent", "Plugin"), the tag (first five
    // characters) and the text from the seventh character on without CR and LF. The lines
    // received and sent also tell the frame which master the gauge uses, unless not `followed`
    // (a line the proxy refused itself, which never reached the comparator).
    void LogLine(const char* direction, const vekString& line, bool followed = true);
    // A text that is no I++ line (an error, a hint) in the log whole, without CR and LF.
    void LogText(const char* direction, const vekString& text);
    // While the log is held, rows wait with the time they were made, and are built and
    // handed to the log window, in order, when the last hold is released (inside a running
    // loop, at its next pause): the proxy sends what a received text produced first and logs
    // it after. Holds nest.
    void HoldLog();
    void ReleaseLog();
    // Whether ReleaseLog now builds the rows at once (the last hold, outside a running loop or
    // with a long backlog), rather than leaving them to a pause or an outer hold.
    bool WritesRowsAtRelease() const;
    // Builds and hands on the rows waiting so far, in order, and keeps holding the log.
    void FlushLog();
    // Writes up to `count` waiting rows, in order; true when rows are left.
    bool FlushRows(size_t count);
    // Leaves the waiting rows to the running loop's pauses, a slice per pause.
    void FlushAtPause();
    // True while rows wait: a hold, or rows left for the running loop's pause.
    bool IsLogHeld() const;
    // The time of a row made now: the clock's, so that a row shows when its line passed,
    // however long the batch it came in takes.
    int64_t HeldTime() const;
    // Shows the report of a comparator data file: the XML reporter makes "temprpt.htm" in the
    // program's temporary folder with the shipped stylesheet (on a thread of its own, so the
    // clients are served meanwhile), the shipped style sheet is copied beside it, its path is
    // logged and the frame shows it on the Analysis page. A file that cannot be read or
    // transformed logs the reporter's error as a "Plugin" row.
    void ShowReport(const vekString& file);
    // True while a report asked for is still being made.
    bool IsMakingReport() const;
    // Sends the master's load line through the plug-in; logs "No Master to Load" when the
    // master file does not exist. Without a running proxy nothing can be loaded: logged, false.
    // False too when the plug-in refuses the load at once (a master it cannot read).
    bool LoadMaster(const vekString& name);
    // Whether the gauge keeps masters: a plug-in is loaded.
    bool KeepsMasters() const;
    // Absolute names as they are; relative ones as DefaultPath/<name>.mst.
    bool MasterFileExists(const vekString& name) const;
    // The name a command gives a master file: below the master folder (DefaultPath), the part
    // below it, so the folder's own name (a letter or "#" no command carries) is never sent;
    // any other name as it is.
    vekString GetCommandName(const vekString& file) const;

    OrvaneIPPMGR* GetProxyMGR() const { return m_proxy.get(); }
    vekzolProxyMGR* GetPluginHost() const { return m_pluginHost.get(); }

protected:
    // Tags of the interface's own lines: OWN_TAG for its requests, END_TAG for the end of a mode.
    static constexpr int OWN_TAG = 1;
    static constexpr int END_TAG = 99999;
    // A command that the interface makes itself, on the road of a client's line, under the
    // tag (or, while a command of the clients is open under it, the nearest free one).
    // False without a proxy, or when the command was refused at once (an ending error).
    bool SendOwnCommand(int tag, const vekString& command);

private:
    // Every client, served or waiting for a port that serves another, is told the reason in
    // one error line, named in the log (with its open commands, or the bytes it sent) and
    // closed as a served client is, its last bytes lingering: not reset by the listeners'
    // closing.
    void EndClients(const vekString& reason);

    vekIPServer* m_server;
    std::unique_ptr<OrvaneReportMaker> m_reportMaker;
    // The master in use, followed through the comparator lines passing, for the frame's heading.
    OrvaneMasterWatch m_masterWatch;
    std::unique_ptr<OrvaneIPPMGR> m_proxy;
    std::unique_ptr<vekzolProxyMGR> m_pluginHost;
    OrvaneIPPEventHDLR m_eventHandler;

    // A row that waits for the log to be released: an I++ line or a text to be built, or a
    // row already made (kind, " ", message).
    struct HeldRow
    {
        enum Kind
        {
            LINE,
            TEXT,
            MADE
        };
        Kind kind;
        vekString direction;
        vekString text;
        int64_t time;   // milliseconds since 1970
        std::unique_ptr<vekCommandWindowEntry> made;
    };
    // Rows held by a running loop until its pause: at most this many wait.
    static constexpr size_t kDeferredRows = 4096;
    static constexpr size_t kRowsPerPause = 64;
    int m_logHolds = 0;
    bool m_flushing = false;
    bool m_flushDeferred = false;                          // a pause will write the rows
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);   // for the pause's call
    std::vector<HeldRow> m_heldRows;
    size_t m_heldNext = 0;   // the first row of m_heldRows not yet written
    // The row being handed to the log window, kept for its storage; `m_rowInUse` while the
    // window has it.
    vekCommandWindowEntry m_row{true};
    bool m_rowInUse = false;
    // The moment whose time column m_row holds, or none: the rows of one batch share their
    // time, so the column is written once for them.
    std::optional<int64_t> m_rowTime;

    class TimeColumn;
    std::unique_ptr<TimeColumn> m_timeColumn;
    // The direction texts used so far, shared by the rows.
    static constexpr size_t kMaxDirections = 8;
    static constexpr int kRowColumns = 4;
    std::vector<vekString> m_directions;

    const vekString& DirectionText(const char* direction);

    // Builds a line or text row with the time given and hands it to the log window.
    void WriteRow(HeldRow::Kind kind, const vekString& direction, const vekString& text, int64_t time);

    // The page made from the file logged and shown, or the reason it could not be made logged
    // and shown in its place.
    void ShowMadeReport(const vekString& file, const vekString& page, const vekString& error);
    // Shows, in place of the page, that the report of the file (empty: unknown) could not be made.
    void ShowFailedReport(const vekString& file, const vekString& page, const vekString& reason);
    // Makes the report page on the maker's thread from the data file the source answers there.
    void MakeReport(std::function<vekString(vekString&)> source,
                    std::function<void(const vekString&, const vekString&, const vekString&)> done);
    // The plug-in's report folder (DiagDir of section Comparator).
    vekString GetDiagDir() const;
};
