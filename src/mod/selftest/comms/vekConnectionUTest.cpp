// The kind of a connection follows its port's key in section SERVER, and the kind's name.

#include "vekCommsConfig.h"
#include "vekConnection.h"
#include "vekUTest.h"

class vekConnectionUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, GetConnectionType(1294) == 1, "Should be I++");
        Assert(2, GetConnectionType(1) == 0, "Should be unknown");
        AssertText(3, GetConnectionTypeName(1), "Connection_I++", "Wrong Type string returned");
        AssertText(4, GetConnectionTypeName(0), "Connection_???", "Wrong Type string returned");

        // Port keys as the configuration may hold them; the ports are far from any in use.
        struct Case
        {
            int port;
            const char* value; // null: no key
            int type;
            const char* written; // the key's value afterwards, null: still no key
        };
        const Case cases[] = {
            {1294, nullptr, 1, "IPLUSPLUS"},
            {1294, "", 1, "IPLUSPLUS"},
            {1294, "OTHER", 0, "OTHER"},
            {61295, "iplusplus", 1, "iplusplus"},
            {61296, "IPLUSPLUS", 1, "IPLUSPLUS"},
            {61297, "IPLUSPLUS2", 0, "IPLUSPLUS2"},
            {61298, nullptr, 0, nullptr},
        };
        const vekString saved1294 = vekCommsConfig::ReadString("SERVER", "1294", "");
        int check = 10;
        for (const Case& c : cases)
        {
            vekString key;
            key.AppendInt(c.port);
            vekCommsConfig::RemoveKey("SERVER", key);
            if (c.value != nullptr)
                vekCommsConfig::WriteString("SERVER", key, c.value);
            Assert(check++, GetConnectionType(c.port) == c.type, "The port's key gave the wrong kind of connection");
            Assert(check++, IsIPlusPlusPort(c.port) == (c.type == 1), "IsIPlusPlusPort disagrees with the kind");
            const vekString after = vekCommsConfig::ReadString("SERVER", key, "<none>");
            Assert(check++, c.written != nullptr ? after.CompareWithCase(c.written) : SameText(after, "<none>"),
                   "Reading the kind changed the port's key wrongly");
            vekCommsConfig::RemoveKey("SERVER", key);
        }
        if (!saved1294.IsEmpty())
            vekCommsConfig::WriteString("SERVER", "1294", saved1294);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekConnectionUTest);
