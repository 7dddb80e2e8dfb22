// The SMS manager against the configured modem, driven without a worker thread: the modem's
// own number found, a message to it queued and sent, received back as the one unread message,
// taken from the modem into the incoming queue and processed (the plain parser finds no
// command in it and answers nothing). Without a modem the test notes that and passes.

#include "vekSMSMGR.h"
#include "vekSMSMessageParserBase.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"

#include <memory>

class vekSMSMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        std::unique_ptr<vekSMSMGR, void (*)(vekSMSMGR*)> manager(new vekSMSMGR(0), &vekSMSMGR::Delete);
        manager->SetParser(new vekSMSMessageParserBase);
        if (!manager->IsConnected()) {
            AddNote("Test skipped as GSM modem unavailable");
            Assert(1, true, "");
            return HasPassed();
        }
        manager->DeleteAllMessages();
        vekSMSMessage message;
        message.SetText("SMSMessageUTest");
        vekString number;
        Assert(1, manager->GetOwnNumber(number), "No phone number found");
        message.SetPhoneNumber(number);
        Assert(2, manager->GetOutgoingCount() == 0, "SMS request count should be 0");
        manager->QueueMessage(message);
        Assert(3, manager->GetOutgoingCount() == 1, "SMS request count should be 1");
        manager->SendNextMessage();
        Assert(4, manager->GetIncomingCount() == 0, "Unread SMS count should be 0");
        // The message comes back through the network after a while.
        Assert(5, vekUTestWaitFor([&] { return manager->CheckNewMessages(); }), "No new messages received");
        Assert(6, manager->GetIncomingCount() == 1, "Unread SMS count should be 1");
        manager->ProcessNextMessage();
        Assert(7, manager->GetOutgoingCount() == 0, "SMS request count should be 0");
        Assert(8, manager->GetIncomingCount() == 0, "Unread SMS count should be 0");
        manager->DeleteAllMessages();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSMSMGRUTest);
