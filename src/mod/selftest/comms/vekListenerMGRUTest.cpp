// A listener manager opens one listening socket per port, keeps them in the order
// opened, refuses a port twice, closes one port or all. Ports are chosen free.

#include "vekIPServer.h"
#include "vekListenerMGR.h"
#include "vekSocket.h"
#include "vekSocketIT.h"
#include "vekUTest.h"
#include "vekUTestPorts.h"

// Drives a listener manager directly, without the server's own port list, and checks count and
// order after each change. An inner block ends the first manager's life while it still listens on
// one port; a second manager then takes that port, which works only if the first one let go of it.
class vekListenerMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        int ports[3];
        if (!Assert(100, vekUTestPorts::FindFree(ports, 3), "No free ports for the test"))
            return HasPassed();

        vekIPServer server;
        {
            vekListenerMGR listeners(&server);
            // Reaches GetSockets through a const reference as well. Both calls must give the same
            // collection, also after CloseAll has emptied it.
            const vekListenerMGR& constant = listeners;
            Assert(1, &listeners.GetSockets() == &constant.GetSockets() && listeners.GetServer() == &server,
                   "Should be same object");
            Assert(2, !listeners.HasListeners(), "Should not be listening");
            Assert(3, listeners.Listen(ports[0]), "Should Listen");
            Assert(4, listeners.HasListeners(), "Should be listening");
            Assert(5, listeners.Listen(ports[1]), "Should Listen");
            Assert(6, listeners.Listen(ports[2]), "Should Listen");
            Assert(7, !listeners.Listen(ports[2]), "Should not Listen twice on one port");
            Assert(8, listeners.GetSockets().GetCount() == 3, "Should have 3 listeners");
            CheckPorts(9, listeners, ports);
            // Closes the port opened last, so the remaining sockets keep positions 0 and 1 and
            // CheckPorts can still compare them with the same array.
            listeners.StopListening(ports[2]);
            Assert(10, listeners.GetSockets().GetCount() == 2, "Should have 2 listeners");
            CheckPorts(11, listeners, ports);
            listeners.CloseAll();
            Assert(12, listeners.GetSockets().GetCount() == 0, "Should have 0 listeners");
            Assert(13, &listeners.GetSockets() == &constant.GetSockets(), "Should be same object");
            // Left open on purpose for the end of the block: check 15 needs a port that only the
            // destructor closes.
            Assert(14, listeners.Listen(ports[2]), "A closed port should be free to listen on again");
        }
        // The manager closed its sockets when it went.
        vekListenerMGR again(&server);
        Assert(15, again.Listen(ports[2]), "A destroyed manager did not close its listening sockets");
        return HasPassed();
    }

private:
    // Checks just the sockets it finds and accepts an empty collection, so the callers check the
    // count first.
    void CheckPorts(int check, vekListenerMGR& listeners, const int* ports)
    {
        vekSocketIT it(&listeners.GetSockets());
        while (it.Next())
            Assert(check, it.GetClientSocket()->GetLocalInfo().GetPort() == ports[it.GetPosition()], "Wrong Port Num");
    }
};

VEK_REGISTER_UTEST(vekListenerMGRUTest);
