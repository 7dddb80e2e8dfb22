#pragma once
// The machine interface of the type "Serial": one serial port whose protocol is a user Perl
// script. Every record the port receives is handed to the script (g_State the record's code,
// g_Data its bytes, zero bytes included); when a poll brings no record the script runs once
// with g_State IDLE_CODE ("10001") as the idle tick. After every run the script's g_Mess
// becomes log rows ("|" between rows, ";" between columns). The script is parsed once per
// connection and keeps its state between runs; a run that fails disconnects, and so does a line
// that hangs up or fails (after the records read before it reached the script), with an error
// row.
//
// Section "Serial": ExportPerl (script name), PerlInclude (folders separated by ";"),
// PerlParam, PerlPlugin, PortSettings (the port settings file, section COMMSETUP: CommPort,
// BaudRate, DataBits, Parity, StopBits, XonXoff) and PollTime (200 ms).

#include "OrvaneInterface.h"

#include <memory>

class OrvanePerl;
class vekCommsReceiveList;
class vekSerialComms;

class OrvaneSerialInterface : public OrvaneInterface
{
public:
    static constexpr int IDLE_CODE = 10001;

    OrvaneSerialInterface(const char* name, int manual);
    ~OrvaneSerialInterface() override;

    // Connects.
    void Start() override;
    // Disconnects while polling; otherwise runs the script twice (before and after g_Param and
    // g_Plugin are set), then opens the port and polls. A failed run leaves no port; a port that
    // does not open logs "Failed to open serial port <name>" and disconnects. More PerlInclude
    // folders than a script's command line holds: an error row and no connection.
    void OnConnect() override;
    // Stops polling, closes the port, hands the records received before the close to the
    // script, then drops port, receive list and runner. Nothing without a port.
    void Disconnect() override;
    // Export, import and capture information do not exist for this type.
    void OnUpdateExport(OrvaneCommandUI& ui) override;
    void OnUpdateImport(OrvaneCommandUI& ui) override;
    void OnUpdateCaptureInfo(OrvaneCommandUI& ui) override;

    // Hands the waiting records (or the idle tick) to the script; disconnects when a run fails or
    // the line has hung up or failed (logged as an error row).
    void OnPoll() override;

    // Runs the script and logs its g_Mess; the runner's result, 0 success.
    int RunScript();

    bool IsConnected() const { return m_port != nullptr; }
    vekSerialComms* GetPort() const { return m_port.get(); }

private:
    std::unique_ptr<vekSerialComms> m_port;
    std::unique_ptr<OrvanePerl> m_runner;
    std::unique_ptr<vekCommsReceiveList> m_receiveList;
    // Set while Disconnect hands the last records over, so a failing run there cannot start
    // a second disconnect of the same port.
    bool m_draining = false;

    // Hands waiting records (or the idle tick) to the script; false when a run failed.
    bool HandRecords();
    void ReleasePort();
    // Ends the script's interpreter, waiting for its END blocks at most
    // vekPerlTemplate::kEndWaitSeconds (a longer one is left to run and logged).
    void EndRunner();
};
