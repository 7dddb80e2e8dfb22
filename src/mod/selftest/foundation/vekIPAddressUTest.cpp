// IPv4 addresses: dotted texts, octets, network byte order, bad texts and bad indexes.

#include "vekIPAddress.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cstring>

class vekIPAddressUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDotted();
        TestOctetsAndNetworkOrder();
        TestBadTexts();
        return HasPassed();
    }

private:
    void TestDotted()
    {
        struct Case
        {
            const char* text;
            int bytes[4];
        };
        const Case cases[] = {
            {"192.168.1.20", {192, 168, 1, 20}},
            {"127.0.0.1", {127, 0, 0, 1}},
            {"0.0.0.0", {0, 0, 0, 0}},
            {"255.255.255.255", {255, 255, 255, 255}},
            {"10.0.200.3", {10, 0, 200, 3}},
        };
        for (const Case& c : cases)
        {
            // All cases share check number 1, so the message names the text that failed.
            const vekIPAddress address(c.text);
            vekString message;
            message.Format("%s should read back as its text and its four octets", c.text);
            Assert(1, SameText(address.GetText(), c.text) && address.GetByte(0) == c.bytes[0] && address.GetByte(1) == c.bytes[1] &&
                          address.GetByte(2) == c.bytes[2] && address.GetByte(3) == c.bytes[3],
                   message);
        }
        const vekIPAddress address("192.168.1.20");
        // None of the four octets is 0, so an index that wrapped round would show up as 192 or 20.
        Assert(2, address.GetByte(4) == 0 && address.GetByte(-1) == 0, "An octet index outside 0 to 3 should give 0");
    }

    void TestOctetsAndNetworkOrder()
    {
        const vekIPAddress address(192, 168, 1, 20);
        AssertText(10, address.GetText(), "192.168.1.20", "Four octets should give their dotted text, first octet first");
        const uint32_t inAddr = address.GetInAddr();
        unsigned char bytes[4];
        // Copying the bytes out shows them in memory order, so the check holds whatever the byte
        // order of the machine.
        std::memcpy(bytes, &inAddr, sizeof(bytes));
        Assert(11, bytes[0] == 192 && bytes[1] == 168 && bytes[2] == 1 && bytes[3] == 20,
               "The network-order address should hold the first octet in its first byte");
        const vekIPAddress back(inAddr);
        AssertText(12, back.GetText(), "192.168.1.20", "An address made from its network-order form should be the same");
        // 300 - 256 = 44, and -1 wraps to 255; out-of-range octets are reduced, not refused as
        // they are in a text.
        AssertText(13, vekIPAddress(300, -1, 0, 1).GetText(), "44.255.0.1", "Each octet should be taken modulo 256");
    }

    void TestBadTexts()
    {
        // In order: no text, too few and too many octets, a value above 255, letters, an empty
        // octet, a trailing space, a sign, an octet of four digits and a trailing letter. "0001"
        // is refused for its form, since its value would be in range.
        const char* const texts[] = {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1..2.3", "1.2.3.4 ",
                                     "-1.2.3.4", "0001.2.3.4", "1.2.3.4x"};
        for (const char* text : texts)
        {
            vekString message;
            message.Format("The text \"%s\" is no address and should give 0.0.0.0", text);
            AssertText(20, vekIPAddress(text).GetText(), "0.0.0.0", message);
        }
        // The cast gives the null pointer the text type, so that the text constructor is the one
        // tested.
        AssertText(21, vekIPAddress(static_cast<const char*>(nullptr)).GetText(), "0.0.0.0",
               "A null text should give 0.0.0.0");
    }
};

VEK_REGISTER_UTEST(vekIPAddressUTest);
