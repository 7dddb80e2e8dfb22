// The GSM modem link: connected to the configured modem, it is open, ready and in text mode;
// the SMS commands answer as a text-mode modem does; an unknown message gives an error; an
// empty command sends nothing, a read with nothing waiting reads nothing, and a closed link
// reaches no modem. Without a modem the test notes that and passes.

#include "vekGSMModemComm.h"
#include "vekUTest.h"

namespace
{
const char kOK[] = "\r\nOK\r\n";
} // namespace

class vekGSMModemCommUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekGSMModemComm modem;
        if (!modem.Connect()) {
            AddNote("<FONT COLOR=#EE0000><b>Test skipped because Modem not available</b></font>");
            Assert(1, true, "");
            return HasPassed();
        }
        Assert(1, true, "Failed to connect modem");
        Assert(2, modem.IsPortOpen(), "COM port should be open");
        Assert(3, modem.IsConnected(), "Modem should be connected");
        Assert(4, modem.IsReady(), "Modem not ready, failed with AT command");
        Assert(5, modem.GetBytesWaiting() == 0, "Should be no data waiting to be read");

        vekString reply;
        Query(modem, 6, "AT+CMGF?", "+CMGF: 1", reply);
        Query(modem, 11, "AT+CSCS?", "+CSCS: \"GSM\"", reply);

        const char* const tests[] = {"AT+CMGL=?", "AT+CMGR=?", "AT+CMGS=?", "AT+CMGD=?"};
        for (int i = 0; i < 4; ++i) {
            const int check = 16 + 3 * i;
            Assert(check, modem.SendCommand(tests[i], vekGSMModemComm::COMMAND_END), "List mesasges command not sent");
            reply.Reset();
            Assert(check + 1, modem.ReadResponse(reply), "Response not read");
            Assert(check + 2, reply.EndsWith(kOK), "Expected OK response");
        }
        Assert(28, modem.SendCommand("AT+CMGR=123456", vekGSMModemComm::COMMAND_END), "Should have sent Read command");
        reply.Reset();
        Assert(29, modem.ReadResponse(reply), "Response not read");
        Assert(30, reply.Find("ERROR") >= 0, "Expected ERROR response");

        SetExpectedAsserts(1);
        Assert(31, !modem.SendCommand("", vekGSMModemComm::COMMAND_END), "Should have sent empty command");
        CheckExpectedAsserts(32);
        reply.Reset();
        Assert(33, !modem.ReadResponse(reply), "A reply was read although the modem was sent nothing");
        Assert(34, reply.IsEmpty(), "The reply should be empty when nothing was read");
        modem.ClosePort();
        Assert(35, !modem.IsPortOpen(), "Port should be closed");
        SetExpectedAsserts(1);
        Assert(36, !modem.IsReady(), "AT should not have been sent to modem");
        CheckExpectedAsserts(37);
        return HasPassed();
    }

private:
    // Sends the query and reads its reply, which must hold the text; nothing waits before
    // or after.
    void Query(vekGSMModemComm& modem, int check, const char* query, const char* expected, vekString& reply)
    {
        Assert(check, modem.SendCommand(query, vekGSMModemComm::COMMAND_END), "Failed to write data to port");
        Assert(check + 1, modem.GetBytesWaiting() > 0, "Should have data to be read");
        reply.Reset();
        Assert(check + 2, modem.ReadResponse(reply), "Failed to read data from port");
        Assert(check + 3, reply.Find(expected) >= 0, "Incorrect response from modem");
        Assert(check + 4, modem.GetBytesWaiting() == 0, "Should be no data waiting to be read");
    }
};

VEK_REGISTER_UTEST(vekGSMModemCommUTest);
