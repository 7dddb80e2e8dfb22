// The SMS manager against the configured modem, driven without a worker thread: the modem's
// own number found, a message to it queued and sent, received back as the one unread message,
// taken from the modem into the incoming queue and processed (the plain parser finds no
// command in it and answers nothing). Without a modem the test notes that and passes. First,
// modem or not: a listing whose text holds zero bytes (the GSM '@' may come as one) is cut
// into entries that keep every byte of the text.

#include "vekSMSMGR.h"
#include "vekSMSMessageParserBase.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"

#include <memory>
#include <string>
#include <vector>

class vekSMSMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        KeepsZeroBytesOfAText();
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

private:
    void KeepsZeroBytesOfAText()
    {
        const std::string header = "99999999999,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"";
        static const char raw[] = "#1\x01\x00\x60\xb0\x00\x00\x09\xe0"
                                  "2 START";
        const std::string text(raw, sizeof raw - 1);
        const std::string listing = "\r\n+CMGL: " + header + "\r\n" + text + "\r\n";
        vekString reply;
        reply.Append(listing.data(), static_cast<int>(listing.size()));
        const std::vector<vekSMSMGR::ListingEntry> entries = vekSMSMGR::CutListing(reply);
        Assert(9, entries.size() == 1, "The listing was not cut into its one entry");
        if (!entries.empty())
            Assert(10, std::string(entries[0].entry.GetString(), entries[0].entry.Length()) == header + text,
                   "The entry lost the bytes of its text after a zero byte");
    }
};

VEK_REGISTER_UTEST(vekSMSMGRUTest);
