// The SMTP client socket against the test mail server (see vekUTestMailServer): made,
// connected, one line sent and a reply received. Without a server it notes that and passes.

#include "vekComputerInfo.h"
#include "vekSMTPSocket.h"
#include "vekUTest.h"
#include "vekUTestMailServer.h"
#include "vekUTestWaitFor.h"

// One conversation with the server runs from creating the socket to closing it, and the port
// decides between the live path and the skip path. A port of zero or less, or a refused
// connection, leads to a note and a passing check 2 in place of the exchange. Both paths end in
// the same Close().
class vekSMTPSocketUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekSMTPSocket socket;
        Assert(1, socket.Create(), "Failed to create the socket");
        const int port = vekUTestMailServer::GetPort();
        if (port > 0 && socket.Connect(vekUTestMailServer::HOST, port)) {
            const vekComputerInfo computer;
            vekString helo;
            helo.Format("HELO %s\r\n", computer.GetHostName().GetString());
            Assert(3, socket.Send(helo), "Failed to send data");
            char buffer[255];
            int received = -1;
            // The result starts at -1, so a wait that runs out fails the check below. A Receive()
            // of 0 ends the wait too, but also fails there.
            vekUTestWaitFor([&] {
                bool readable = false;
                return socket.IsReadable(readable, 100) && readable && (received = socket.Receive(buffer, sizeof buffer)) >= 0;
            });
            Assert(3, received > 0, "Failed to receive data connection must be closed");
        } else {
            vekString note;
            note.Format("<FONT COLOR=#EE0000><b>Test skipped because SMTP server [%s] not available</b></font>",
                        vekUTestMailServer::HOST);
            AddNote(note.GetString());
            Assert(2, true, "");
        }
        socket.Close();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSMTPSocketUTest);
