// A socket iterator visits the collection forwards, then backwards from the last entry.

#include "vekSocket.h"
#include "vekSocketCO.h"
#include "vekSocketIT.h"
#include "vekUTest.h"

namespace {

// The id equals the position at which the socket is added, so the walk can tell which entry it was
// given.
class vekITTestSocket : public vekSocket
{
public:
    explicit vekITTestSocket(int id) : m_id(id) {}
    int GetId() const { return m_id; }

private:
    int m_id;
};

} // namespace

class vekSocketITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekSocketCO sockets;
        for (int id = 0; id < 6; ++id)
            sockets.Add(new vekITTestSocket(id));

        vekSocketIT it(&sockets);
        // Serves as check number and as expected id plus one: the forward walk uses checks 1 to 6
        // and leaves c at 7.
        int c = 1;
        while (it.Next())
        {
            const auto* socket = static_cast<vekITTestSocket*>(it.GetClientSocket());
            Assert(c, socket != nullptr && c == socket->GetId() + 1 && it.Get() == socket, "expected indexed socket");
            ++c;
        }
        Assert(7, c == 7, "expected indexed socket");
        ++c;
        int e = 5;
        // Runs on from where the failed Next left the iterator, without a reset. The first Prev
        // must give the last socket, id 5, and not skip it; these are checks 8 to 13.
        while (it.Prev())
        {
            const auto* socket = static_cast<vekITTestSocket*>(it.GetClientSocket());
            Assert(c, socket != nullptr && socket->GetId() == e, "expected indexed socket");
            ++c;
            --e;
        }
        // Reaching -1 proves that the backward walk got to id 0 and stopped there.
        Assert(14, e == -1, "expected indexed socket");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSocketITUTest);
