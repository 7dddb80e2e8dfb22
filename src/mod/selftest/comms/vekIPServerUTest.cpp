// A server listens on every port of its list in order, stops listening on all ports or
// one at a time, and refuses a port it already listens on. Ports are chosen free.

#include "vekIPServer.h"
#include "vekSocket.h"
#include "vekSocketIT.h"
#include "vekUTest.h"
#include "vekUTestPorts.h"

// Opens listeners on three free ports twice, first from the server's port list and then port by
// port, and looks at the listener manager after each step. The second half needs the ports
// released by CloseAllListeners, since it listens on the same three again.
class vekIPServerUTest : public vekUTest
{
public:
    bool Run() override
    {
        int ports[3];
        // Without free ports nothing below could run, so the failed check ends the test here.
        if (!Assert(100, vekUTestPorts::FindFree(ports, 3), "No free ports for the test"))
            return HasPassed();

        vekIPServer server;
        for (int port : ports)
            server.GetPorts().Add(port);
        vekListenerMGR& listeners = server.GetListenerMGR();

        Assert(1, !listeners.HasListeners(), "Should not be Listening");
        server.ListenAll();
        Assert(2, listeners.HasListeners() && listeners.GetSockets().GetCount() == 3, "Should be Listening");
        vekSocketIT it(&listeners.GetSockets());
        // The socket's position serves as index into ports, so this fails if the sockets are not
        // in the order of the list.
        while (it.Next())
            Assert(3, it.GetClientSocket()->GetLocalInfo().GetPort() == ports[it.GetPosition()], "Wrong Port Num");
        server.CloseAllListeners();
        Assert(4, !listeners.HasListeners(), "Should not be Listening");

        Assert(5, server.Listen(ports[0]), "Should Listen");
        Assert(6, server.Listen(ports[1]), "Should Listen");
        Assert(7, server.Listen(ports[2]), "Should Listen");
        Assert(8, !server.Listen(ports[0]), "Should not Listen");
        Assert(9, listeners.HasListeners() && listeners.GetSockets().GetCount() == 3,
               "A refused second listen should leave the first listener alone");
        server.StopListening(ports[0]);
        Assert(10, listeners.HasListeners(), "Should be Listening");
        server.StopListening(ports[2]);
        Assert(11, listeners.HasListeners(), "Should be Listening");
        // This port was closed two steps earlier. Ports 0 and 2 are gone, so one listener must
        // remain, the one on ports[1].
        server.StopListening(ports[2]);
        Assert(12, listeners.GetSockets().GetCount() == 1, "Stopping a port not listened on should change nothing");
        server.StopListening(ports[1]);
        Assert(13, !listeners.HasListeners(), "Should not be Listening");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPServerUTest);
