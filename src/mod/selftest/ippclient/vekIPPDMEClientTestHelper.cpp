/*
 * Sends commands to a server simulator through a client and asserts the answers line by line.
 * SetUpSession has to succeed first, because it starts the simulator, connects the client to the
 * simulator's port and opens the session. After that SendAndCheck does the work: it sends one
 * tagged line, takes the answer from ReadResponseLine and passes its verdicts to Check, which
 * numbers them from one counter.
 */
#include "vekIPPDMEClientTestHelper.h"

#include "vekOemInfo.h"
#include "vekServerSocket.h"
#include "vekTimer.h"

vekIPPDMEClientTestHelper::vekIPPDMEClientTestHelper() = default;

vekIPPDMEClientTestHelper::~vekIPPDMEClientTestHelper() = default;

bool vekIPPDMEClientTestHelper::Check(bool condition, const char* message)
{
    return Assert(m_assertion++, condition, message);
}

bool vekIPPDMEClientTestHelper::SetUpSession()
{
    const int type = vekOemInfo::GetProgramType();
    // Other program types return false before an assertion is made, so the caller has to handle a
    // false that comes with no failure.
    if (type != 1 && type != 5)
        return false;
    // The offline controller is our simulator, started here on a free port.
    if (!Check(m_simulator.StartOnFreePort(), "Offline Controller not running! (the I++ simulator did not start)"))
        return false;
    m_client.SetHost(GetServerAddress());
    Check(GetServerAddress() == m_client.GetHost(), "Server address not set!");
    if (!Check(m_client.Open(0, 0.0, m_simulator.GetPort()), "Unable to connect to server!"))
        return false;
    Check(m_client.IsConnected(), "Connection flag not valid!");
    SendAndCheck("EndSession()", "");
    SendAndCheck("StartSession()", "");
    SendAndCheck("Home()", "");
    SendAndCheck("SetTool(\"RefTool\")", "");
    return true;
}

vekString vekIPPDMEClientTestHelper::ReadResponseLine()
{
    vekString line;
    const vekTimer timer(0);
    for (;;)
    {
        // Reading comes before the connection test, so a line that ReadLine can still deliver is
        // handed over even when the socket is already closed. The time limit starts anew for each
        // line.
        m_client.ReadLine(line);
        if (!line.IsEmpty())
            return line;
        vekServerSocket* socket = m_client.GetFirstSocket();
        if (socket == nullptr || !socket->IsConnected())
            return vekString();
        if (timer.GetElapsed() > READ_LIMIT_SECONDS)
        {
            m_client.Disconnect();
            return vekString();
        }
        socket->WaitForData(100);
    }
}

void vekIPPDMEClientTestHelper::SendAndCheck(const char* command, const vekString& expected, int kind)
{
    vekString line;
    m_client.MakeTaggedLine(vekString(command), line, kind);
    const vekString acknowledge = m_client.GetAcknowledgeText();
    const vekString complete = m_client.GetCompleteText();
    m_client.Send(line);

    vekString message;
    const vekString first = ReadResponseLine();
    message.Format("Command not acknowledged! (%s answered [%s])", command, first.GetString());
    Check(vekUTest::SameText(first, acknowledge), message);

    vekString second = ReadResponseLine();
    // Five characters of tag and a blank come first, so the marker is at index 6 and the data
    // starts at index 7 with its own blank. For "00012 # X(1.0)" the data is " X(1.0)", which is
    // why expected texts begin with a blank.
    const char marker = second.Length() >= 7 ? second.GetString()[6] : '\0';
    const bool error = marker == '!';
    if (marker == '#' || error)
    {
        message.Format("Data expected as arg for data return from client (%s answered [%s])", command, second.GetString());
        Check(!expected.IsEmpty(), message);
        const vekString data(second.GetString() + 7, second.Length() - 7);
        if (!(data == expected))
        {
            message.Format("Data error-><br> [%s] - Wanted,<br> [%s] - Received (%s)", expected.GetString(), data.GetString(), command);
            Check(false, message);
        }
        second = ReadResponseLine();
    }
    else
    {
        message.Format("Data expected from client (%s should answer [%s])", command, expected.GetString());
        Check(expected.IsEmpty(), message);
    }
    message.Format("Command not complete! (%s answered [%s])", command, second.GetString());
    Check(vekUTest::SameText(second, complete), message);
    if (error)
        SendAndCheck("ClearAllErrors()", "");
}
