// A socket collection answers the index of each socket it adds, keeps them in order,
// closes the gap on removal, and deletes what it holds when reset or destroyed.

#include "vekSocket.h"
#include "vekSocketCO.h"
#include "vekUTest.h"

#include <cstring>

namespace {

// Which of the test's sockets have been deleted: an x at the socket's id.
char g_deleted[8];

// The id is an index into g_deleted, so it must stay below 8, and below 7 if the array is still to
// end in a zero for strcmp.
class vekCOTestSocket : public vekSocket
{
public:
    explicit vekCOTestSocket(int id) : m_id(id) {}
    ~vekCOTestSocket() override { g_deleted[m_id] = 'x'; }

private:
    int m_id;
};

} // namespace

class vekSocketCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The marks are global and would otherwise carry over from an earlier run.
        std::memset(g_deleted, 0, sizeof g_deleted);
        {
            // The inner block ends the collection's life before check 20 looks for the mark of the
            // socket it still held.
            vekSocketCO sockets;
            Assert(1, sockets.IsEmpty(), "should be empty");
            auto* s1 = new vekCOTestSocket(0);
            // The second socket has id 2 and the third id 1, so marks follow ids and not positions
            // in the collection.
            auto* s2 = new vekCOTestSocket(2);
            auto* s3 = new vekCOTestSocket(1);
            // Not added until after Reset; up to then the collection must leave it alone.
            auto* s4 = new vekCOTestSocket(3);

            int index = sockets.Add(s1);
            Assert(2, !sockets.IsEmpty(), "should not be empty");
            Assert(3, index == 0, "should be index 0");
            Assert(4, sockets.GetSocket(0) == s1, "Sock 1 should be index 0");
            Assert(5, sockets.Add(s2) == 1, "should be index 1");
            Assert(6, sockets.GetSocket(1) == s2, "Sock 2 should be index 1");
            Assert(7, sockets.Add(s3) == 2, "should be index 2");
            Assert(8, sockets.GetSocket(2) == s3, "Sock 3 should be index 2");
            // Remove deletes s2, so the pointer must not be used after this line.
            Assert(9, sockets.Remove(s2) == 1, "Remove should answer the former index 1");
            Assert(10, sockets.GetSocket(1) == s3, "Sock 3 should be index 1 now");
            Assert(11, sockets.GetSocket(0) == s1, "Sock 1 should stay at index 0");
            Assert(12, sockets.GetSocket(2) == nullptr && sockets.GetCount() == 2, "Old Sock 3 slot should be empty");
            // The marks are now 0, 0, x. strcmp stops at the first zero, which shows that s1 is
            // still alive, and index 2 shows that s2 is gone.
            Assert(13, std::strcmp(g_deleted, "") == 0 && g_deleted[2] == 'x', "Remove should delete the socket");
            Assert(14, sockets.Remove(s4) == -1 && g_deleted[3] == 0, "Removing a socket not held should delete nothing");

            sockets.Reset();
            Assert(15, sockets.IsEmpty(), "should be empty after Reset");
            // Reset adds marks 0 and 1 to mark 2. The zero at index 3 ends the text at "xxx", so
            // s4 is shown to be untouched as well.
            Assert(16, std::strcmp(g_deleted, "xxx") == 0, "sockets should be deleted");
            Assert(17, sockets.GetMaxSize() == 0, "Max size should have been reset");
            Assert(18, sockets.Add(s4) == 0, "should be index 0 after Reset");
            Assert(19, sockets.GetSocket(0) == s4 && !sockets.IsEmpty(), "Sock 4 should be index 0");
        }
        Assert(20, g_deleted[3] == 'x', "Destroying the collection should delete its sockets");

        vekSocketCO many;
        // One more than 32 entries forces a second step of growth, from 32 to 64.
        for (int i = 0; i < 33; ++i)
            many.Add(new vekSocket());
        Assert(21, many.GetCount() == 33 && many.GetMaxSize() == 64, "The collection should grow by 32 entries");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSocketCOUTest);
