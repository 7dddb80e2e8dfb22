// One ICMP echo gets one reply from this machine's loopback address and none from an
// address that cannot answer; dotted addresses are read and written; the local address
// is a dotted address.

#include "vekIntArray.h"
#include "vekSockUtils.h"
#include "vekUTest.h"

class vekSockUtilsUTest : public vekUTest
{
public:
    // The checks run in a fixed order, and CheckPing may stop early without holding back
    // CheckDottedTexts, which needs no ICMP.
    bool Run() override
    {
        CheckPing();
        CheckDottedTexts();
        return HasPassed();
    }

private:
    void CheckPing()
    {
        // The first ping also finds out whether ICMP works here. A failed ping gives no reply for
        // whatever address, so the later no-reply checks would prove nothing and are left out with
        // it.
        const vekPingResult loopback = Ping(vekString("127.0.0.1"));
        if (loopback.GetStatus() == VEK_PING_FAILED)
        {
            // The system allows this user no ICMP socket of either kind.
            AddNote("<FONT COLOR=#EE0000><b>Ping checks skipped: ICMP is not allowed here</b></font>");
            Assert(11, loopback.GetReplies() == 0 && loopback.GetRoundTrip() == -1, "A failed ping reported a reply");
            return;
        }
        Assert(1, loopback.GetReplies() == 1, "Expected 1 reply");
        AssertText(2, loopback.GetReplyAddress(), "127.0.0.1", "Wrong Addr");
        AssertText(3, loopback.GetAddress(), "127.0.0.1", "Wrong Addr");
        Assert(4, loopback.GetStatus() == 0, "Wrong Status");
        // The cast folds two limits into one comparison: a round trip of -1 becomes 4294967295 and
        // fails, so 0 to 999 passes.
        Assert(5, static_cast<unsigned>(loopback.GetRoundTrip()) < 1000, "Wrong Round Trip");

        // Nothing can answer 0.0.0.1; the system refuses to send there at all.
        const vekPingResult nobody = Ping(vekString("0.0.0.1"));
        Assert(6, nobody.GetReplies() == 0, "Expected 0 reply");
        AssertText(7, nobody.GetReplyAddress(), "0.0.0.0", "Wrong Addr");
        AssertText(8, nobody.GetAddress(), "0.0.0.1", "Wrong Addr");
        Assert(9, nobody.GetStatus() != 0, "Wrong Status");
        Assert(10, nobody.GetRoundTrip() == -1, "Wrong Round Trip");

        // VEK_PING_FAILED also stands for missing ICMP rights. Loopback got past that status
        // above, so here it has to come from the text.
        const vekPingResult bad = Ping(vekString("not an address"));
        Assert(12, bad.GetReplies() == 0 && bad.GetStatus() == VEK_PING_FAILED && bad.GetRoundTrip() == -1,
               "A text that is no address was pinged");
    }

    void CheckDottedTexts()
    {
        struct Case
        {
            const char* text;
            int parts[4];
        };
        // Trailing blanks and a leading word are passed over. A text without four numbers gives
        // four zeros, so "1.2.3" yields 0, 0, 0, 0 and not 1, 2, 3, 0.
        const Case cases[] = {
            {"192.168.1.20", {192, 168, 1, 20}},
            {"10.0.0.1  ", {10, 0, 0, 1}},
            {"host 127.0.0.1", {127, 0, 0, 1}},
            {"1.2.3", {0, 0, 0, 0}},
            {"", {0, 0, 0, 0}},
        };
        for (const Case& c : cases)
        {
            vekIntArray parts(4);
            // An entry put in beforehand shows that ParseIPv4 appends: the count must end at 5
            // with -5 still first, and the parsed numbers sit at indexes 1 to 4.
            parts.Add(-5);
            ParseIPv4(vekString(c.text), parts);
            // The count is tested first, so a short array stops the comparison before GetAt is
            // asked for an entry that is not there.
            bool same = parts.GetCount() == 5 && *parts.GetAt(0) == -5;
            for (int i = 0; i < 4 && same; ++i)
                same = *parts.GetAt(i + 1) == c.parts[i];
            Assert(20, same, "ParseIPv4 did not append the four numbers");
        }
        AssertText(21, FormatIPv4(192, 168, 1, 20), "192.168.1.20", "FormatIPv4 wrote the wrong text");

        vekString host;
        const vekString local = GetLocalAddress(&host);
        vekIntArray parts(4);
        // ParseIPv4 adds four entries even for a text it cannot read, so the four GetAt calls
        // below have something to point at. Parsing and formatting must give back the same text,
        // which a host name or extra blanks would not.
        ParseIPv4(local, parts);
        AssertText(22, FormatIPv4(*parts.GetAt(0), *parts.GetAt(1), *parts.GetAt(2), *parts.GetAt(3)), local,
               "The local address is not a dotted address");
        // The host name is optional: passing null must not change the address.
        AssertText(23, GetLocalAddress(nullptr), local, "The local address changed between two calls");
    }
};

VEK_REGISTER_UTEST(vekSockUtilsUTest);
