// The GSM modem link, the SMS manager and its worker thread against the simulated modem on a
// pseudo-terminal pair (tst/gsmsim), found as the configured modem device. The built-in rows
// that need a modem run here. Then the faults: a text longer than one SMS, or one holding
// the modem's end-of-text or abandon character or a character outside the GSM alphabet, or
// a number that would change the command, is refused with a report and never reaches the
// modem cut; a modem that goes away or falls silent during the dialogue leaves the message
// queued, while one that refuses it drops it and a slow one still sends it; a device that
// streams without end is read within bounds and given up; a received message's sender is
// its entry's number field alone, and its command acts, and is answered, only when that
// sender is on the registered phone list.

#include "gsmsim/GsmSimModem.h"
#include "vekCommsConfig.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekGSMModemComm.h"
#include "vekRowRun.h"
#include "vekSMSMGR.h"
#include "vekSMSMessageParserBase.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUTestWaitFor.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using Fault = GsmSimModem::Fault;

// A simulated modem set up as the program's modem: its device is the configured MODEM, a
// default configuration file exists, and the temporary folder and the user's configuration
// folder (where the phone list lives) are in a scratch folder of the test's own.
class ModemSetup
{
public:
    ModemSetup() : m_folder("gsmsim")
    {
        m_started = m_folder.IsValid() && m_modem.Start();
        m_previousDefault = vekConfig::GetDefaultFileName();
        m_folder.WriteFile("orvane.cfg", ("[SMS]\nMODEM=" + m_modem.GetDevicePath() + "\n").c_str());
        vekConfig::SetDefaultFile((m_folder / "orvane.cfg").GetString());
        const vekString path = m_folder.GetPath();
        UseTempSubdirectory(path.GetString() + path.FindChar('/', true) + 1);
        const char* config = std::getenv("XDG_CONFIG_HOME");
        m_previousConfigHome = config != nullptr ? config : "";
        m_hadConfigHome = config != nullptr;
        setenv("XDG_CONFIG_HOME", (m_folder / "config").GetString(), 1);
    }
    ~ModemSetup()
    {
        if (m_hadConfigHome)
            setenv("XDG_CONFIG_HOME", m_previousConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        vekConfig::SetDefaultFile(m_previousDefault.GetString());
        GetTempDirectory(true);
    }
    ModemSetup(const ModemSetup&) = delete;
    ModemSetup& operator=(const ModemSetup&) = delete;

    bool IsStarted() const { return m_started; }
    GsmSimModem& Modem() { return m_modem; }

private:
    vekUTestScratchFolder m_folder;
    GsmSimModem m_modem;
    vekString m_previousDefault;
    std::string m_previousConfigHome;
    bool m_hadConfigHome = false;
    bool m_started = false;
};

using Manager = std::unique_ptr<vekSMSMGR, void (*)(vekSMSMGR*)>;

Manager MakeManager(int interval)
{
    return Manager(new vekSMSMGR(interval), &vekSMSMGR::Delete);
}

vekSMSMessage Message(const char* number, const std::string& text)
{
    vekSMSMessage message;
    message.SetPhoneNumber(number);
    message.SetText(vekString(text.c_str(), static_cast<int>(text.size())));
    return message;
}

// A parser that takes every command for valid and counts the senders it acted for.
class CountingParser : public vekSMSMessageParserBase
{
public:
    explicit CountingParser(vekString& actedFor) : m_actedFor(actedFor) {}
    bool Validate() override { return true; }
    void OnValidMessage(vekSMSMGR*) override { m_actedFor += GetMessage()->GetPhoneNumber() + ";"; }

private:
    vekString& m_actedFor;
};
} // namespace

// The link alone: the row, the port section written with defaults, and a modem refusing text
// mode.
class vekGSMModemLinkTest : public vekUTest
{
public:
    bool Run() override
    {
        ModemSetup setup;
        if (!Assert(1, setup.IsStarted(), "The simulated modem did not start"))
            return HasPassed();
        AssertText(2, vekRunRowReport("vekGSMModemCommUTest"), "vekGSMModemCommUTest",
                   "The row failed or skipped against the simulated modem");
        const char* port = setup.Modem().GetDevicePath().c_str();
        AssertText(3, vekCommsConfig::ReadString(port, "Baud Rate", ""), "115200", "Default baud rate not written");
        AssertText(4, vekCommsConfig::ReadString(port, "Stop bits", ""), "1", "Default stop bits code not written");
        AssertText(5, vekCommsConfig::ReadString(port, "XONXOFF", ""), "false", "Default XON/XOFF not written");

        setup.Modem().SetFault("AT+CMGF=", Fault::Error);
        vekGSMModemComm link;
        Assert(6, !link.Connect(), "A modem refusing text mode was taken as connected");
        Assert(7, !link.IsPortOpen(), "The port stayed open after text mode was refused");
        Assert(8, link.Connect(), "Did not connect again once the modem answered");
        ReadsBoundedFromAStreamingDevice();
        return HasPassed();
    }

private:
    // A device on the modem port that sends without the pause that ends a reply, fast (the
    // byte bound ends the read) or slowly (the time bound does): the read ends with nothing
    // kept, the device is reported and its line counts as lost.
    void ReadsBoundedFromAStreamingDevice()
    {
        struct Row
        {
            const char* what;
            int delay;
        };
        const Row rows[] = {{"as fast as the line takes", 0}, {"16 bytes every 20 ms", 20}};
        int check = 10;
        for (const Row& row : rows) {
            const std::string what = std::string(" (a device that streams ") + row.what + ")";
            ModemSetup setup;
            if (!Assert(check++, setup.IsStarted(), "The simulated modem did not start"))
                continue;
            vekGSMModemComm link;
            if (!Assert(check++, link.Connect(), ("The simulated modem did not connect" + what).c_str()))
                continue;
            setup.Modem().SetFault("AT+CMGL", Fault::Stream, row.delay);
            vekErrorMGR::ClearErrors();
            Assert(check++, link.SendCommand("AT+CMGL=\"ALL\"", vekGSMModemComm::COMMAND_END), "The listing was not asked for");
            // A pause on a busy machine may end a read early, as a gap would: read on until the
            // device is given up.
            vekString text;
            bool read = true;
            vekUTestWaitFor([&] {
                text.Reset();
                read = link.WaitForReply(vekGSMModemComm::READ_GAP) && link.ReadResponse(text);
                return link.IsLineLost();
            }, 120);
            const vekString reports = vekErrorMGR::GetErrorMessages();
            Assert(check++, !read && text.IsEmpty() && link.IsLineLost(),
                   ("The read from the streaming device did not end as a lost line" + what).c_str());
            Assert(check++, reports.Find("sends without a pause") >= 0,
                   ("The streaming device was not reported" + what + ": " + reports.GetString()).c_str());
            link.ClosePort();
        }
    }
};

// The manager without a thread: the row, texts that cannot go as one SMS, and the phone list.
class vekSMSManagerTest : public vekUTest
{
public:
    bool Run() override
    {
        ModemSetup setup;
        if (!Assert(1, setup.IsStarted(), "The simulated modem did not start"))
            return HasPassed();
        AssertText(2, vekRunRowReport("vekSMSMGRUTest"), "vekSMSMGRUTest",
                   "The row failed or skipped against the simulated modem");
        RefusesWhatCannotGoWhole(setup.Modem());
        ActsOnlyForRegisteredSenders(setup.Modem());
        ReadsListingEntries();
        SkipsNoiseInTheListing(setup.Modem());
        ReadsCommands();
        NoTextWritesTheListing(setup.Modem());
        WaitsForALateListing(setup.Modem());
        ReadsAgainWhatCouldNotBeReadBack(setup.Modem());
        TakesAListingWhoseTextHoldsOK(setup.Modem());
        NoTextNamesAReadMessage(setup.Modem());
        RefusesATextHoldingAZeroByte(setup.Modem());
        return HasPassed();
    }

private:
    // A registered sender's text holding a zero byte (a modem may send the GSM '@' as one),
    // inside or at its start: the text is never acted on cut short. The message is refused,
    // the refusal names its index, and it leaves the modem; the registered sender's other
    // message in the same listing is taken and acted on.
    void RefusesATextHoldingAZeroByte(GsmSimModem& modem)
    {
        struct Row
        {
            const char* what;
            std::string text;
        };
        static const char inside[] = "#1\x01\x00\x60\xb0\x00\x00\x09\xe0"
                                     "2 START";
        static const char start[] = "\x00#12 STOP";
        const Row rows[] = {{"inside", std::string(inside, sizeof inside - 1)},
                            {"at its start", std::string(start, sizeof start - 1)}};
        int check = 470;
        for (const Row& row : rows)
        {
            const std::string what = std::string(" (a zero byte ") + row.what + ")";
            vekString actedFor;
            Manager manager = MakeManager(0);
            manager->SetParser(new CountingParser(actedFor));
            manager->GetPhoneList().AddNumber("07700900123");
            manager->DeleteAllMessages();
            modem.Deliver("+447700900123", row.text);
            const int index = modem.GetStore().empty() ? -1 : modem.GetStore()[0].index;
            modem.Deliver("+447700900123", "#14 START");
            Assert(check++, manager->CheckNewMessages(), ("The listing was not taken" + what).c_str());
            vekString taken;
            taken.Format("%d", manager->GetIncomingCount());
            AssertText(check++, taken, "1",
                       ("Not exactly the message without a zero byte was taken in" + what).c_str());
            while (manager->GetIncomingCount() > 0)
                manager->ProcessNextMessage();
            AssertText(check++, actedFor, "07700900123;", ("A text was acted on cut short" + what).c_str());
            Assert(check++, modem.GetStore().empty(), ("Messages were left in the modem" + what).c_str());
            vekString reports;
            for (const vekString& report : manager->TakeReports())
                reports += report + "\n";
            const std::string named = "index " + std::to_string(index) + " refused";
            Assert(check++, reports.Find(named.c_str()) >= 0 && reports.Find("zero byte") >= 0,
                   ("The refusal was not reported with its index" + what + ": " + reports.GetString()).c_str());
            manager->DeleteAllMessages();
            manager->GetPhoneList().RemoveNumber("07700900123");
        }
    }

    // A stranger's text that holds a listing header, inline or on a line of its own, is no
    // message of the registered phone: nothing is acted on for it, the index it names is not
    // deleted, and the refusal is reported. A registered sender's message beside it is taken.
    void NoTextWritesTheListing(GsmSimModem& modem)
    {
        struct Row
        {
            const char* what;
            const char* text;
        };
        const std::string header = "+CMGL: 7,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"";
        const std::string inlineText = "Hi" + header + "#12 STATUS";
        const std::string ownLine = "Hi\r\n" + header + "\r\n#12 STATUS";
        const std::string bareLine = "Hi\n" + header + "\n#12 STATUS";
        const Row rows[] = {{"inline", inlineText.c_str()}, {"on a line of its own", ownLine.c_str()},
                            {"after a bare line feed", bareLine.c_str()}};
        int check = 400;
        for (const Row& row : rows) {
            vekString actedFor;
            Manager manager = MakeManager(0);
            manager->SetParser(new CountingParser(actedFor));
            manager->GetPhoneList().AddNumber("07700900123");
            manager->DeleteAllMessages();
            const size_t commandsBefore = modem.GetCommands().size();
            modem.Deliver("+12025550123", row.text);
            modem.Deliver("+447700900123", "#14 START");
            const std::string what = std::string(" (a header ") + row.what + ")";
            Assert(check++, manager->CheckNewMessages(), ("The delivered messages were not found" + what).c_str());
            vekString taken;
            taken.Format("%d", manager->GetIncomingCount());
            AssertText(check++, taken, "1", ("Not exactly the registered sender's message was taken in" + what).c_str());
            while (manager->GetIncomingCount() > 0)
                manager->ProcessNextMessage();
            AssertText(check++, actedFor, "07700900123;", ("A command acted for a forged sender" + what).c_str());
            const std::vector<std::string> commands = modem.GetCommands();
            for (size_t i = commandsBefore; i < commands.size(); ++i)
                Assert(check, commands[i] != "AT+CMGD=7", ("The index a text named was deleted" + what).c_str());
            ++check;
            vekString reports;
            for (const vekString& report : manager->TakeReports())
                reports += report + "\n";
            Assert(check++, reports.Find("refused") >= 0 || reports.Find("left alone") >= 0,
                   ("The forged entry was not reported" + what + ": " + reports.GetString()).c_str());
            manager->DeleteAllMessages();
            manager->GetPhoneList().RemoveNumber("07700900123");
        }
    }

    // A registered sender's message already read (listed before, so no unread listing holds
    // it) and a stranger's text that names its index in a listing header, on a line of its
    // own or at the text's very start: the read message is neither acted on nor deleted on the
    // text's word, and the refusal is reported.
    void NoTextNamesAReadMessage(GsmSimModem& modem)
    {
        struct Row
        {
            const char* what;
            const char* before;
            const char* after;
        };
        const Row rows[] = {{"on a line of its own", "Hi\r\n", "\r\n#12 STATUS"},
                            {"at the text's start", "", "\r\n#12 STATUS"},
                            {"twice", "Hi\r\n", "\r\n#1\r\n+CMGL: 1,\"REC UNREAD\",\"+447700900123\",,\"x\"\r\n#2"}};
        int check = 440;
        for (const Row& row : rows) {
            const std::string what = std::string(" (a header ") + row.what + ")";
            vekString actedFor;
            Manager manager = MakeManager(0);
            manager->SetParser(new CountingParser(actedFor));
            manager->GetPhoneList().AddNumber("07700900123");
            manager->DeleteAllMessages();
            modem.Deliver("+447700900123", "#12 START");
            Assert(check++, manager->ReadUnreadMessages(), ("The registered sender's message was not listed" + what).c_str());
            const int index = modem.GetStore().empty() ? -1 : modem.GetStore()[0].index;
            const std::string header = "+CMGL: " + std::to_string(index) +
                                       ",\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"";
            const size_t commandsBefore = modem.GetCommands().size();
            modem.Deliver("+12025550123", row.before + header + row.after);
            manager->CheckNewMessages();
            while (manager->GetIncomingCount() > 0)
                manager->ProcessNextMessage();
            AssertText(check++, actedFor, "", ("A read message was acted on for a stranger's text" + what).c_str());
            const std::string deletion = "AT+CMGD=" + std::to_string(index);
            const std::vector<std::string> commands = modem.GetCommands();
            bool deleted = false;
            for (size_t i = commandsBefore; i < commands.size(); ++i)
                deleted = deleted || commands[i] == deletion;
            Assert(check++, !deleted, ("The read message a text named was deleted" + what).c_str());
            vekString reports;
            for (const vekString& report : manager->TakeReports())
                reports += report + "\n";
            Assert(check++, reports.Find("refused") >= 0,
                   ("The stranger's text was not reported" + what + ": " + reports.GetString()).c_str());
            manager->DeleteAllMessages();
            manager->GetPhoneList().RemoveNumber("07700900123");
        }
    }

    // A stranger's text holding a line "OK", at its end or inside, is no end of the listing:
    // the registered sender's message beside it is taken in and acted on, and both leave the
    // modem.
    void TakesAListingWhoseTextHoldsOK(GsmSimModem& modem)
    {
        struct Row
        {
            const char* what;
            const char* text;
        };
        const Row rows[] = {{"ending in a line OK", "hello\r\nOK\r\n"}, {"with a line OK inside", "a\r\nOK\r\nb"},
                            {"that is a line OK alone", "\r\nOK"}};
        int check = 430;
        for (const Row& row : rows) {
            const std::string what = std::string(" (a text ") + row.what + ")";
            vekString actedFor;
            Manager manager = MakeManager(0);
            manager->SetParser(new CountingParser(actedFor));
            manager->GetPhoneList().AddNumber("07700900123");
            manager->DeleteAllMessages();
            modem.Deliver("+447700900123", "#14 START");
            modem.Deliver("+12025550123", row.text);
            Assert(check++, manager->CheckNewMessages(), ("The listing was not taken" + what).c_str());
            while (manager->GetIncomingCount() > 0)
                manager->ProcessNextMessage();
            AssertText(check++, actedFor, "07700900123;", ("The registered sender's message was lost" + what).c_str());
            Assert(check++, modem.GetStore().empty(), ("Messages were left in the modem" + what).c_str());
            manager->DeleteAllMessages();
            manager->GetPhoneList().RemoveNumber("07700900123");
        }
    }

    // A message listed (and so marked read in the modem) whose read-back fails is not lost:
    // the next check reads it by its index.
    void ReadsAgainWhatCouldNotBeReadBack(GsmSimModem& modem)
    {
        vekString actedFor;
        Manager manager = MakeManager(0);
        manager->SetParser(new CountingParser(actedFor));
        manager->DeleteAllMessages();
        modem.Deliver("+447700900123", "#15 START");
        modem.SetFault("AT+CMGR", Fault::Error);
        manager->CheckNewMessages();
        Assert(460, manager->GetIncomingCount() == 0, "A message whose read-back failed was taken in unread");
        Assert(461, modem.GetStore().size() == 1, "A message whose read-back failed was deleted from the modem");
        manager->CheckNewMessages();
        Assert(462, manager->GetIncomingCount() == 1, "A message whose read-back failed was lost at the next check");
        Assert(463, modem.GetStore().empty(), "The message read at the next check was left in the modem");
    }

    // A modem whose listing begins seconds after the command: the listing is still the answer
    // to it, not to the next command.
    void WaitsForALateListing(GsmSimModem& modem)
    {
        vekString actedFor;
        Manager manager = MakeManager(0);
        manager->SetParser(new CountingParser(actedFor));
        manager->DeleteAllMessages();
        modem.Deliver("+447700900123", "#12 START");
        modem.SetFault("AT+CMGL", Fault::Slow, 2000);
        Assert(420, manager->CheckNewMessages(), "A listing that began late was taken for no messages");
        Assert(421, manager->GetIncomingCount() == 1, "The late listing's message was not taken in");
        Assert(422, modem.GetStore().empty(), "The late listing's message was left in the modem");
    }

    void ReadsListingEntries()
    {
        struct Row
        {
            const char* entry;
            bool read;
            int index;
            const char* number;
            const char* stamp;
            const char* text;
        };
        const Row rows[] = {
            {"3,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\" #12 start ", true, 3, "07700900123",
             "26/12/14,09:00:00+00", "#12 START"},
            {"12,\"REC READ\",\"+15551234567\",,\"26/12/14,09:00:00+00\"hello", false, 12, "", "", ""},
            {"", false, -1, "", "", ""},
            {"99999999999,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"#12 START", false, -1, "", "", ""},
            {"2147483648,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"#12 START", false, -1, "", "", ""},
            {"2147483647,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"#12 START", true, 2147483647,
             "07700900123", "26/12/14,09:00:00+00", "#12 START"},
            // The sender is the number field alone: a "+44" in the text or another field is not.
            {"5,\"REC UNREAD\",\"+12025550123\",,\"26/12/14,09:00:00+00\"+447700900123\",,\"x\"#12 STATUS", false, 5, "",
             "", ""},
            {"6,\"+447700900123\",\"+12025550123\",,\"26/12/14,09:00:00+00\"#12 START", false, 6, "", "", ""},
            {"7,\"REC UNREAD\",\"+44\",,\"26/12/14,09:00:00+00\"#12 START", false, 7, "", "", ""},
            {"8,\"REC UNREAD\",\"+447700900123x\",,\"26/12/14,09:00:00+00\"#12 START", false, 8, "", "", ""},
            {"9,\"REC UNREAD\",+447700900123,,\"26/12/14,09:00:00+00\"#12 START", false, 9, "", "", ""},
            {"10,\"REC UNREAD\",\"+447700900123\",\"Jo, Smith\",\"26/12/14,09:00:00+00\"#12 START", true, 10, "07700900123",
             "26/12/14,09:00:00+00", "#12 START"},
        };
        vekSMSMessageParserBase parser;
        int check = 200;
        for (const Row& row : rows) {
            vekSMSMessage message;
            parser.SetMessage(&message);
            vekString failure;
            failure.Format("The entry [%s] was read wrongly", row.entry);
            Assert(check++, parser.ParseListEntry(row.entry) == row.read && message.GetIndex() == row.index,
                   failure.GetString());
            AssertText(check++, message.GetPhoneNumber(), row.number, failure.GetString());
            AssertText(check++, message.GetTimeStamp(), row.stamp, failure.GetString());
            AssertText(check++, message.GetText(), row.text, failure.GetString());
            parser.Reset();
        }
    }

    // Line noise in the modem's listing, an entry whose index no modem could give, is skipped
    // with a report; the messages around it are taken in and nothing is deleted in its name.
    void SkipsNoiseInTheListing(GsmSimModem& modem)
    {
        Manager manager = MakeManager(0);
        manager->SetParser(new vekSMSMessageParserBase);
        manager->DeleteAllMessages();
        modem.Deliver("+447700900123", "#12 START");
        modem.AddListingNoise("\r\n+CMGL: 99999999999,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"\r\n#13 STOP");
        modem.Deliver("+447700900123", "#14 START");
        vekErrorMGR::ClearErrors();
        Assert(70, manager->CheckNewMessages(), "The delivered messages were not found");
        vekString taken;
        taken.Format("%d", manager->GetIncomingCount());
        AssertText(71, taken, "2", "Not both messages around the noise were taken in");
        Assert(72, vekErrorMGR::GetErrorMessages().Find("Skipped a modem listing entry whose index is out of range: 99999999999") >= 0,
               ("The skipped entry was not reported: " + std::string(vekErrorMGR::GetErrorMessages().GetString())).c_str());
        for (const std::string& command : modem.GetCommands())
            Assert(73, command.find("AT+CMGD=-") == std::string::npos, ("A deletion named no message: " + command).c_str());
        Assert(74, modem.GetStore().empty(), "Messages taken in were left in the modem");
    }

    // Commands parsed, then validated against the shipped schema through the written file.
    void ReadsCommands()
    {
        struct Row
        {
            const char* text;
            bool parsed;
            const char* id;
            const char* action;
            bool valid;
            const char* error;
        };
        const Row rows[] = {
            {"#12 START", true, "#12", "START", true, ""},
            {"START NOW", false, "", "", false, "Invalid messsage - missing message ID"},
            {"#12", false, "#12", "", false, "Invalid messsage - missing action"},
            {"#12 ST@RT", true, "#12", "ST@RT", false, "Invalid messsage - check message ID and response"},
        };
        vekSMSMessageParserBase parser;
        int check = 80;
        for (const Row& row : rows) {
            vekSMSMessage message;
            message.SetText(row.text);
            parser.SetMessage(&message);
            vekString failure;
            failure.Format("The command [%s] was read wrongly", row.text);
            const bool parsed = parser.Parse();
            Assert(check++, parsed == row.parsed && (!parsed || parser.Validate() == row.valid), failure.GetString());
            AssertText(check++, message.GetMessageID(), row.id, failure.GetString());
            AssertText(check++, message.GetAction(), row.action, failure.GetString());
            AssertText(check++, parser.GetErrorText(), row.error, failure.GetString());
            parser.Reset();
        }
    }

    void RefusesWhatCannotGoWhole(GsmSimModem& modem)
    {
        struct Row
        {
            const char* what;
            const char* number;
            std::string text;
            bool queued;
            std::string arrives = std::string(); // the GSM codes the modem gets; empty: the text
        };
        const Row rows[] = {
            {"160 characters", "07700900123", std::string(160, 'a'), true},
            {"161 characters", "07700900123", std::string(160, 'a') + "b", false},
            {"Ctrl-Z inside", "07700900123", "first part\x1Asecond part", false},
            {"Esc inside", "07700900123", "first part\x1Bsecond part", false},
            {"a quote in the number", "0770\",\"x", "hello", false},
            {"a line break in the number", "0770\rAT+CMGD=1", "hello", false},
            {"no number", "", "hello", false},
            {"no text", "07700900123", "", false},
            // The text goes as GSM codes, one byte a character: letters beyond ASCII go as their
            // codes, and 160 of them are one SMS however many UTF-8 bytes they take.
            {"letters of the GSM alphabet", "07700900123", "Gr\xC3\xB6\xC3\xA4 \xC3\x84\xC3\x9C \xC2\xBF\xC2\xA1 \xC2\xA7\xC2\xA4\xC3\xB1",
             true, "Gr|{ [^ `@ _$}"},
            {"160 umlauts", "07700900123", [] { std::string t; for (int i = 0; i < 160; ++i) t += "\xC3\xA4"; return t; }(),
             true, std::string(160, '{')},
            {"161 umlauts", "07700900123", [] { std::string t; for (int i = 0; i < 161; ++i) t += "\xC3\xA4"; return t; }(),
             false},
            // What the GSM set holds at a control code, or only behind the escape Esc, is refused.
            {"an escaped GSM character", "07700900123", "Part 12 OK \xC3\xA4 \xE2\x82\xAC[", false},
            {"a bracket and 159 letters", "07700900123", "[" + std::string(159, 'a'), false},
            {"an at sign", "07700900123", "mail@example", false},
            {"a sharp s", "07700900123", "Stra\xC3\x9F" "e", false},
            {"a check mark", "07700900123", "done \xE2\x9C\x93", false},
            {"a grave accent", "07700900123", "it`s", false},
            {"a tab", "07700900123", "a\tb", false},
            {"a byte that is no UTF-8", "07700900123", "caf\xE9", false},
        };
        Manager manager = MakeManager(0);
        int check = 300;
        for (const Row& row : rows) {
            const size_t sentBefore = modem.GetSent().size();
            vekString failure;
            failure.Format("A message with %s was %s", row.what, row.queued ? "refused" : "queued");
            vekErrorMGR::ClearErrors();
            Assert(check++, manager->QueueMessage(Message(row.number, row.text)) == row.queued, failure.GetString());
            const vekString reports = vekErrorMGR::GetErrorMessages();
            failure.Format("A message with %s was refused without a word, or queued with one: [%s]", row.what,
                           reports.GetString());
            Assert(check++, (reports.Find("SMS not queued: ") >= 0) != row.queued, failure.GetString());
            manager->SendNextMessage();
            const std::vector<GsmSimModem::Sent> sent = modem.GetSent();
            const std::string expected = !row.queued ? std::string() : row.arrives.empty() ? row.text : row.arrives;
            const std::string arrived = sent.size() > sentBefore ? sent.back().text : std::string();
            failure.Format("The message with %s reached the modem as \"%s\"", row.what, arrived.c_str());
            Assert(check++, arrived == expected && sent.size() == sentBefore + (row.queued ? 1 : 0), failure.GetString());
            Assert(check++, manager->GetOutgoingCount() == 0, "A message stayed queued");
        }
    }

    void ActsOnlyForRegisteredSenders(GsmSimModem& modem)
    {
        vekRegisteredPhoneList list;
        // Who may command the program is the user's configuration: never in the temporary
        // folder, where another user could write it and a restart loses it.
        AssertText(39, list.GetString(), (std::string(std::getenv("XDG_CONFIG_HOME")) + "/orvane/RegisteredPhoneList.xml").c_str(),
                   "the registered phone list's file");
        Assert(40, list.AddNumber("07700900123"), "The number was not registered");
        Assert(41, !list.AddNumber("07700900123"), "A number was registered twice");
        vekString actedFor;
        Manager manager = MakeManager(0);
        manager->SetParser(new CountingParser(actedFor));
        manager->SetReplyOnError(true);
        Assert(42, manager->GetPhoneList().IsInFile("07700900123"), "The manager did not load the phone list");
        manager->DeleteAllMessages();
        modem.Deliver("+447700900999", "#13 STOP");
        modem.Deliver("+447700900123", "#12 START");
        modem.Deliver("+447700900999", "no command");
        modem.Deliver("+447700900123", "no command either");
        // A stranger whose text holds the registered number as a listing's fields would.
        modem.Deliver("+12025550123", "+447700900123\",,\"x\"#12 STATUS");
        Assert(43, manager->CheckNewMessages(), "The delivered messages were not found");
        vekString taken;
        taken.Format("%d", manager->GetIncomingCount());
        AssertText(44, taken, "4", "Not exactly the four messages from UK numbers were taken in");
        Assert(45, modem.GetStore().empty(), "Messages taken in were left in the modem");
        for (int i = 0; i < 4; ++i)
            manager->ProcessNextMessage();
        AssertText(46, actedFor, "07700900123;", "A command acted for a sender other than the registered one");
        Assert(47, manager->GetOutgoingCount() == 1, "Not exactly the registered sender was answered");
        const size_t sentBefore = modem.GetSent().size();
        manager->SendNextMessage();
        const std::vector<GsmSimModem::Sent> sent = modem.GetSent();
        Assert(48, sent.size() == sentBefore + 1 && sent.back().number == "07700900123" &&
                       sent.back().text == "Invalid messsage - missing message ID",
               "The registered sender's complaint did not go back to it");
        Assert(49, list.RemoveNumber("07700900123") && !list.IsInFile("07700900123"), "The number was not removed");
        vekRegisteredPhoneList reloaded;
        Assert(50, reloaded.GetNumbers().GetCount() == 0, "The removed number is still in the file");
    }
};

// The manager's sends when the modem misbehaves, and its worker thread.
class vekSMSModemFaultTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            const char* what;
            const char* stage;
            Fault fault;
            int delay;
            bool sent;
            int queued;
        };
        const Row rows[] = {
            {"the line drops at the command", "AT+CMGS", Fault::DropLine, 0, false, 1},
            {"the line drops after the text", GsmSimModem::TEXT, Fault::DropLine, 0, false, 1},
            {"the modem answers ERROR to the command", "AT+CMGS", Fault::Error, 0, false, 0},
            {"the modem answers +CMS ERROR to the text", GsmSimModem::TEXT, Fault::CmsError, 0, false, 0},
            {"the modem confirms the text slowly", GsmSimModem::TEXT, Fault::Slow, 2500, true, 0},
            {"the modem gives the prompt seconds late", "AT+CMGS", Fault::Slow, 2500, true, 0},
        };
        int check = 1;
        std::unique_ptr<ModemSetup> setup;
        Manager manager = MakeManager(0);
        for (const Row& row : rows) {
            // A dropped line is gone for good, with the message it left queued: a new modem and
            // a new manager.
            if (setup == nullptr || setup->Modem().IsDropped()) {
                manager.reset();
                setup.reset();
                setup = std::make_unique<ModemSetup>();
                manager = MakeManager(0);
            }
            GsmSimModem& modem = setup->Modem();
            modem.SetFault(row.stage, row.fault, row.delay);
            const size_t sentBefore = modem.GetSent().size();
            manager->QueueMessage(Message("07700900123", "fault test"));
            manager->SendNextMessage();
            vekString failure;
            failure.Format("When %s the message was %s", row.what, row.sent ? "not sent" : "sent");
            Assert(check++, (modem.GetSent().size() > sentBefore) == row.sent, failure.GetString());
            failure.Format("When %s %d message(s) should stay queued, not %d", row.what, row.queued,
                           manager->GetOutgoingCount());
            Assert(check++, manager->GetOutgoingCount() == row.queued, failure.GetString());
        }
        manager.reset();
        setup.reset();
        WorkerSendsAndStops();
        return HasPassed();
    }

private:
    void WorkerSendsAndStops()
    {
        ModemSetup setup;
        if (!Assert(20, setup.IsStarted(), "The simulated modem did not start"))
            return;
        Manager manager = MakeManager(50);
        Assert(21, manager->IsRunning(), "The worker thread is not running");
        manager->QueueMessage(Message("07700900123", "from the worker"));
        Assert(22, vekUTestWaitFor([&] { return setup.Modem().GetSent().size() == 1; }),
               "The worker did not send the queued message");
        Assert(23, vekUTestWaitFor([&] { return manager->GetOutgoingCount() == 0; }), "The sent message stayed queued");
        manager.reset();
    }
};

VEK_REGISTER_UTEST(vekGSMModemLinkTest);
VEK_REGISTER_UTEST(vekSMSManagerTest);
VEK_REGISTER_UTEST(vekSMSModemFaultTest);
