// Machine identity: this machine's name, descriptions and addresses, an empty record, host
// names given as addresses, the first-octet filter, and a host that cannot be resolved.

#include "plNetwork.h"
#include "vekComputerInfo.h"
#include "vekIPAddress.h"
#include "vekUTest.h"

#include <string>

// Checks how a machine record comes to hold its names and addresses, on three kinds of record: one
// built by default, one built with flag 1 and left alone, and flag-1 records then filled by Set.
// The first is compared with what the platform reports, so the test needs a machine with at least
// one address. The Set cases use only a numeric loopback address and an empty host.
class vekComputerInfoTest : public vekUTest
{
public:
    bool Run() override
    {
        std::string own;
        platform::Network::GetHostName(own);
        const vekComputerInfo local;
        // Starts false when the list is empty; otherwise the loop would check nothing and check 2
        // would pass.
        bool addressesValid = local.GetAddresses().GetCount() > 0;
        for (int i = 0; i < local.GetAddresses().GetCount(); ++i)
        {
            const vekString text = local.GetAddresses().GetString(i);
            // Parsing and formatting must give back the same text, so a host name or an IPv6
            // address in the list fails here.
            addressesValid = addressesValid && vekIPAddress(text).GetText() == text;
        }
        Assert(1, local.GetId() == 200 && SameText(local.GetHostName(), own.c_str()) && SameText(local.GetDescription(), "This computer") &&
                      SameText(local.GetSecondDescription(), "UNKNOWN"),
               "The default record should describe this machine by its host name");
        Assert(2, addressesValid, "This machine's addresses should be dotted IPv4 texts");

        const vekComputerInfo empty(1);
        Assert(10, empty.GetHostName().IsEmpty() && SameText(empty.GetDescription(), "UNKNOWN") &&
                       empty.GetSecondDescription().IsEmpty() && empty.GetAddresses().GetCount() == 0,
               "A record made with a flag other than 0 should stay empty");

        struct Case
        {
            const char* host;
            int firstOctet;
            bool matched;
            const char* address;
        };
        const Case cases[] = {
            {"127.0.0.1", -1, true, "127.0.0.1"},
            {"127.0.0.1", 127, true, "127.0.0.1"},
            {"127.0.0.1", 10, false, "0.0.0.0"},
            {"", -1, false, "0.0.0.0"},
        };
        for (const Case& c : cases)
        {
            vekComputerInfo info(1);
            const bool matched = info.Set(c.host, c.firstOctet, "first", "second");
            vekString message;
            message.Format("Host \"%s\" with first octet %d should list exactly %s", c.host, c.firstOctet, c.address);
            // Set keeps the host and both descriptions even when it returns false.
            Assert(20, matched == c.matched && info.GetAddresses().GetCount() == 1 &&
                           SameText(info.GetAddresses().GetString(0), c.address) && SameText(info.GetHostName(), c.host) &&
                           SameText(info.GetDescription(), "first") && SameText(info.GetSecondDescription(), "second"),
                   message);
        }

        vekComputerInfo again(1);
        again.Set("127.0.0.1", -1, "a", "b");
        again.Set("", -1, "a", "b");
        // The second Set fails to resolve, yet leaves one entry, its placeholder; appending would
        // give two.
        Assert(21, again.GetAddresses().GetCount() == 1, "Set should replace the addresses of an earlier Set");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComputerInfoTest);
