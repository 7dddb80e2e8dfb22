#pragma once
// The frame of the live DME client test: starts the I++ server simulator, connects a
// vekIPPDMEClient to it, opens a session with the reference tool, and sends one command at
// a time, asserting its acknowledgement, its one data or error line and its completion.
// Every assertion takes the running assertion number as its id. An error answer is
// cleared with ClearAllErrors() before the next command.

#include "vekIPPDMEClient.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

class vekIPPDMEClientTestHelper : public vekUTest
{
public:
    vekIPPDMEClientTestHelper();
    ~vekIPPDMEClientTestHelper() override;

protected:
    // True when the client is connected and the I++ session open (RefTool active, homed).
    bool SetUpSession();
    // Sends the command with a command or event tag and asserts its whole answer; an empty
    // `expected` means acknowledgement and completion only.
    void SendAndCheck(const char* command, const vekString& expected, int kind = vekIPPDMEClient::TAG_COMMAND);
    void SendAndCheck(const char* command, const char* expected, int kind = vekIPPDMEClient::TAG_COMMAND)
    {
        SendAndCheck(command, vekString(expected), kind);
    }
    // The next line of the server (without its line end). A server that sends nothing for
    // READ_LIMIT_SECONDS counts as lost: the client disconnects and every later read is
    // empty at once.
    vekString ReadResponseLine();
    // An assertion with the running number as id.
    bool Check(bool condition, const char* message);
    bool Check(bool condition, const vekString& message) { return Check(condition, message.GetString()); }
    int GetAssertionNumber() const { return m_assertion; }

    vekIPPDMEClient& GetClient() { return m_client; }

    static constexpr double READ_LIMIT_SECONDS = 10.0;

private:
    int m_assertion = 1;
    vekIPPDMEClient m_client;
    vekUTestIPPSimulator m_simulator;
};
