#pragma once
// The program runner of the replay test: sends the command lines of a recorded I++ program
// (text lines "tag name(arguments)"; other lines skipped) back to back to the server, with
// the tags they carry, and waits until every one has completed. One counting handler takes
// the answers of all commands.

#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandlerCO.h"
#include "vekMask.h"

class vekIPPRxFileTestHandler;

class vekIPPFileTester : public vekIPPRxCommandMGR
{
public:
    // The longest wait for a program's completions, in seconds.
    static constexpr double COMPLETION_LIMIT_SECONDS = 60.0;

    vekIPPFileTester();
    vekIPPFileTester(const vekIPPFileTester&) = delete;
    vekIPPFileTester& operator=(const vekIPPFileTester&) = delete;
    ~vekIPPFileTester();

    // One connection attempt to the host at the port (0: the configured one).
    bool Connect(const vekString& host, int port = 0);
    // Resets the handler, sends every command line of the file and waits for their
    // completion. False when the runner is not connected, the file cannot be read, or the
    // completions did not all come within the limit.
    bool RunProgram(const vekString& path);
    // Pumps messages while commands are pending; false when the limit passed first.
    bool WaitForCompletion();
    vekIPPRxFileTestHandler* GetHandler() const { return m_handler; }
    // Ends the connection.
    void Disconnect();
    bool IsConnected() const { return m_connected; }

    // Every command of the client's table but CalcToolAngles, CalcToolAlignment and
    // ReadAllTemperatures, with the server-event bits and UnrecognisedCommand.
    static vekMask GetAllCommandMask();

private:
    vekIPPRxHandlerCO m_handlers;
    vekIPPRxFileTestHandler* m_handler = nullptr;
    bool m_connected = false;
};
