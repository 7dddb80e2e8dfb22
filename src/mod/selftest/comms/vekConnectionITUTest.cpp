// A connection iterator visits the manager's connections in order, both ways, and gives
// the manager's own objects.

#include "vekConnectionIT.h"
#include "vekConnectionManager.h"
#include "vekUTest.h"
#include "vekUTestConnection.h"

// Fills a manager with ten connections, walks forward until Next answers false, then walks back
// with the same iterator and compares objects by address. The backward walk starts where the
// forward one stopped, behind the last entry, so the two loops cannot change places.
class vekConnectionITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekConnectionManager manager;
        for (int i = 0; i < 10; ++i)
            manager.Add(new vekUTestConnection());

        vekConnectionIT it(&manager, vekIterator::PLAIN);
        int position = 0;
        while (it.Next())
        {
            Assert(1, it.GetConnection() == manager.GetAt(position), "Wrong Connection returned");
            Assert(2, it.Get() == manager.GetAt(position), "Wrong Connection returned");
            ++position;
        }
        Assert(3, position == 10, "The iterator did not visit every connection");
        Assert(4, it.GetConnection() == nullptr, "An iterator past the end should give no connection");

        // The first step back from past the end must give the last entry, index 9. The index falls
        // by one per step, so ten steps end at -1; a walk that missed the first entry would leave
        // 0.
        int expected = 9;
        while (it.Prev())
            Assert(5, it.GetConnection() == manager.GetAt(expected--), "Wrong Connection returned backwards");
        Assert(6, expected == -1, "The backward walk did not visit every connection");

        vekConnectionManager empty;
        vekConnectionIT none(&empty);
        Assert(7, !none.Next() && none.GetConnection() == nullptr, "An empty manager should give nothing");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekConnectionITUTest);
