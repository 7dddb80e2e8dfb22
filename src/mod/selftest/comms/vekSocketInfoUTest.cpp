// A socket info keeps an address text and a port; equal when both are (the address
// ignoring case); copied and assigned whole.

#include "vekSocketInfo.h"
#include "vekUTest.h"

class vekSocketInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The address is kept as plain text: 765 is no valid part of an IPv4 address and the
        // leading zero of 098 must survive, so a class that parsed or normalised addresses would
        // fail here.
        const vekSocketInfo a(vekString("098.765.432.109"), 77);
        const vekSocketInfo b(vekString("198.765.432.109"), 87);
        const vekSocketInfo c(vekString("298.765.432.109"), 97);
        const vekSocketInfo* infos[] = {&a, &b, &c};
        const char* addresses[] = {"098.765.432.109", "198.765.432.109", "298.765.432.109"};
        const int ports[] = {77, 87, 97};
        for (int i = 0; i < 3; ++i)
        {
            // Address checks take the odd numbers 1, 3, 5 and port checks the even ones 2, 4, 6.
            AssertText(1 + 2 * i, infos[i]->GetAddress(), addresses[i], "Wrong Address returned");
            Assert(2 + 2 * i, infos[i]->GetPort() == ports[i], "Wrong Port returned");
        }

        const vekSocketInfo copy(a);
        // Both operators are tested on equal and on different infos, since one could be right
        // while the other is wrong.
        Assert(7, copy == a, "Should be equal");
        Assert(8, !(copy == b), "Should not be equal");
        Assert(9, !(copy == c), "Should not be equal");
        Assert(10, !(copy != a), "Should be equal");
        Assert(11, copy != b, "Should not be equal");
        Assert(12, copy != c, "Should not be equal");

        // A default info has an empty address and port 0.
        vekSocketInfo info;
        Assert(13, info.GetAddress().IsEmpty(), "Wrong Address Returned");
        Assert(14, info.GetPort() == 0, "Wrong Port Returned");
        for (int i = 0; i < 3; ++i)
        {
            // The same object is set three times, so each Set has to replace what the one before
            // left behind; checks 15 to 17.
            info.Set(*infos[i]);
            Assert(15 + i, info == *infos[i], "Wrong Info Set");
        }
        for (int i = 0; i < 3; ++i)
        {
            // A new object for each round, so an assignment that did nothing would leave it empty
            // and fail; checks 18 to 20.
            vekSocketInfo assigned;
            assigned = *infos[i];
            Assert(18 + i, assigned == *infos[i] && vekSocketInfo(*infos[i]) == *infos[i], "Should be equal");
        }

        // Same address with another port, same port with another address, address case.
        Assert(21, vekSocketInfo(vekString("10.0.0.1"), 1) != vekSocketInfo(vekString("10.0.0.1"), 2),
               "Infos with different ports should differ");
        Assert(22, vekSocketInfo(vekString("10.0.0.1"), 1) != vekSocketInfo(vekString("10.0.0.2"), 1),
               "Infos with different addresses should differ");
        Assert(23, vekSocketInfo(vekString("host.EXAMPLE"), 5) == vekSocketInfo(vekString("HOST.example"), 5),
               "Addresses should compare ignoring case");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSocketInfoUTest);
