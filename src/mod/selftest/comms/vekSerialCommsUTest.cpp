// Serial ports over pseudo-terminal pairs: two ports open at once and a port is held
// exclusively; writing in chunks, reading on the reader thread, records, requests with
// replies and time-outs, settings and their configuration keys, closing and reopening.

#include "plClock.h"
#include "plSerialDevice.h"
#include "plThread.h"
#include "vekCallbackInfo.h"
#include "vekCommsConfig.h"
#include "vekCommsReceiveList.h"
#include "vekSerialComms.h"
#include "vekUTest.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

// Collects the notifications of a port on the reader thread and the caller's.
class Collector : public vekCommsReceiveList
{
public:
    explicit Collector(vekSerialComms& port) : vekCommsReceiveList(port), m_port(port) {}
    // Takes the collector off the port, which must therefore still exist. The tests declare each
    // collector after its port, and locals are destroyed in reverse order.
    ~Collector() override { m_port.Remove(this); }

    // Waits up to two seconds for a notification with the code; false when none came.
    // Earlier notifications of other codes are kept in `seen`.
    bool WaitFor(int code, vekString& text)
    {
        const uint64_t end = platform::Clock::TickCount64() + 2000;
        while (platform::Clock::TickCount64() < end)
        {
            vekCallbackInfo info;
            // Stops at the first match and leaves later notifications queued for the next call.
            // Those before the match are taken out, and only their codes survive in seen, so
            // callers must wait for codes in the order in which they arrive.
            while (GetNext(info))
            {
                seen.push_back(info.GetId());
                if (info.GetId() == code)
                {
                    text = info.GetText();
                    return true;
                }
            }
            platform::Clock::Sleep(5);
        }
        // On a time-out text keeps whatever the caller had in it.
        return false;
    }

    // Every notification waiting now, in order, as code and text.
    void Drain(std::vector<int>& codes, std::vector<std::string>& texts)
    {
        // Appends to both vectors without clearing them and does not wait, so it sees only what
        // has been queued before the call.
        vekCallbackInfo info;
        while (GetNext(info))
        {
            codes.push_back(info.GetId());
            texts.emplace_back(info.GetText().GetString());
        }
    }

    std::vector<int> seen;

private:
    vekSerialComms& m_port;
};

// Reads what the port wrote at the other end, waiting up to a second for `count` bytes.
std::string ReadAtMaster(platform::SerialDevice& master, size_t count)
{
    std::string got;
    const uint64_t end = platform::Clock::TickCount64() + 1000;
    char buffer[256];
    // Ends at the deadline with fewer bytes if not enough arrive. It may also give more than
    // count, since one read takes up to 256 bytes.
    while (got.size() < count && platform::Clock::TickCount64() < end)
    {
        // Waits in slices of 50 ms so that the deadline is looked at again even when nothing
        // comes.
        if (master.WaitForInput(50) != platform::SerialWait::Input)
            continue;
        const int n = master.Read(buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// Sets the data of every vekSerialComms::NOTIFY_READ to 1, asking the reader to read the rest for the record.
class ReadRestListener : public vekListener
{
public:
    void OnNotify(vekCallbackInfo& info) override
    {
        if (info.GetId() == vekSerialComms::NOTIFY_READ)
            info.SetData(reinterpret_cast<void*>(1));
    }
};

} // namespace

// Plays the device at the master ends of two pseudo-terminals while the ports under test open the
// paths of the other ends. The first pair serves the traffic check and the second the request
// check; the settings check opens no port and works on configuration keys alone.
class vekSerialCommsUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The masters live until Run returns. The ports of CheckTwoPorts are gone when it ends,
        // and this is needed because the later checks open the same paths, which are held
        // exclusively.
        platform::SerialDevice masters[2];
        std::string paths[2];
        for (int i = 0; i < 2; ++i)
        {
            if (!platform::SerialDevice::OpenPseudoTerminal(masters[i], paths[i]))
            {
                AddNote("<FONT COLOR=#EE0000><b>Test skipped because pseudo-terminals are not available</b></font>");
                // A machine without pseudo-terminals ends the test with one passing check and a
                // note, not with a failure.
                Assert(7, true, "");
                return HasPassed();
            }
        }
        CheckTwoPorts(paths);
        CheckTraffic(masters[0], paths[0]);
        CheckRequest(masters[1], paths[1]);
        CheckSettings();
        return HasPassed();
    }

private:
    void CheckTwoPorts(const std::string* paths)
    {
        // After the name come baud rate, data bits, parity, stop bits and XON/XOFF, in the order
        // in which CheckSettings reads them back.
        vekSerialComms first(vekString(paths[0].c_str()), 9600, 8, 0, 2, true);
        // Created with new so that it can be deleted in the middle of the method; check 12 then
        // opens the same path while the first port is still open.
        auto* second = new vekSerialComms(vekString(paths[1].c_str()), 9600, 8, 0, 2, true);
        Assert(3, first.Open(), "Port 1 not open");
        Assert(4, first.IsOpen(), "Port 1 not open");
        Assert(5, second->Open(), "Port 2 not open");
        Assert(6, second->IsOpen(), "Port 2 not open");

        // A port is held without sharing: the same device cannot be opened twice.
        vekSerialComms again(vekString(paths[0].c_str()), 9600, 8, 0, 2, true);
        // Attached before Open is tried, so that a notification sent during the failing call would
        // be caught.
        Collector againNotes(again);
        Assert(8, !again.Open() && !again.IsOpen(), "A port in use was opened a second time");
        Assert(9, !againNotes.HasNext(), "A failed open notified its listeners");

        vekSerialComms missing(vekString("/dev/orvane-no-such-port"), 9600, 8, 0, 0, false);
        Collector missingNotes(missing);
        Assert(10, !missing.Open() && !missingNotes.HasNext(), "A port that does not exist opened or notified");
        Assert(11, !missing.Close(), "Closing a port that is not open should answer false");
        delete second;
        vekSerialComms reopened(vekString(paths[1].c_str()), 9600, 8, 0, 2, true);
        Assert(12, reopened.Open(), "A deleted port was not released");
    }

    void CheckTraffic(platform::SerialDevice& master, const std::string& path)
    {
        vekSerialComms port(vekString(path.c_str()), 9600, 8, 0, 0, false);
        Collector notes(port);
        Assert(20, port.Open(), "The port did not open");
        vekString text;
        Assert(21, notes.WaitFor(vekSerialComms::NOTIFY_OPENED, text) && text.CompareWithCase(path.c_str()),
               "Opening did not notify 10002 with the port name");
        // A byte with start and stop bit is about ten bits, which takes 1.04 ms at 9600 baud, so 1
        // ms would be too short. At 19200 baud it takes 0.52 ms and 1 ms is enough.
        Assert(22, port.GetWriteTimeoutMultiplier() == 2, "At 9600 baud a byte may take 2 ms");

        // 70 bytes go out as 32, 32 and 6, then NOTIFY_WRITE_DONE with "70".
        std::string payload;
        // The letters repeat after 26, not after 32, so the chunks begin with different letters:
        // "A" at 0, "G" at 32 and "M" at 64. Swapped or repeated chunks cannot pass unnoticed.
        for (int i = 0; i < 70; ++i)
            payload += static_cast<char>('A' + i % 26);
        Assert(23, port.Write(vekString(payload.c_str())), "Writing 70 bytes failed");
        std::vector<int> codes;
        std::vector<std::string> texts;
        // Drain does not wait, so the three chunk notifications and the final one must be queued
        // by the time Write returns. Check 21 has already taken the opening notification out, and
        // the codes can be compared as a whole.
        notes.Drain(codes, texts);
        const std::vector<int> expectedCodes = {10004, 10004, 10004, 10005};
        Assert(24, codes == expectedCodes, "Writing 70 bytes did not notify three chunks and the end");
        Assert(25, texts.size() == 4 && texts[0] == payload.substr(0, 32) && texts[1] == payload.substr(32, 32) &&
                       texts[2] == payload.substr(64) && texts[3] == "70",
               "The chunk notifications did not carry their bytes and the count");
        Assert(26, ReadAtMaster(master, 70) == payload, "The other end did not receive the 70 bytes in order");

        // What arrives is notified as read bytes and as a record, on the reader thread.
        const char line[] = "M1 X1.5\r";
        // The size without the terminating zero, 8 bytes here.
        master.Write(line, sizeof line - 1, 1000);
        // The record has to be waited for before the read notification. In the other order WaitFor
        // would throw the record away while looking for the read.
        Assert(27, notes.WaitFor(vekSerialComms::NOTIFY_RECORD, text) && SameText(text, line),
               "Received bytes were not delivered as a record");
        Assert(28, notes.WaitFor(vekSerialComms::NOTIFY_READ, text) && SameText(text, line),
               "Received bytes were not notified as read");

        // A listener that sets the data to 1 still gets the bytes as a record. Listeners
        // change while the port is closed.
        ReadRestListener readRest;
        port.Close();
        port.Add(&readRest);
        port.Open();
        master.Write("abc", 3, 1000);
        Assert(29, notes.WaitFor(vekSerialComms::NOTIFY_RECORD, text) && SameText(text, "abc") &&
                       notes.WaitFor(vekSerialComms::NOTIFY_READ, text) && SameText(text, "abc"),
               "With a read-rest listener the bytes were not delivered");
        port.Close();
        port.Remove(&readRest);
        port.Open();

        // Changes the rate while the port is open; the port must stay open and the time per byte
        // must follow at once.
        port.SetBaudRate(19200);
        Assert(30, port.GetWriteTimeoutMultiplier() == 1 && port.IsOpen(), "At 19200 baud a byte may take 1 ms");
        port.SetBaudRate(38400);
        Assert(31, port.GetWriteTimeoutMultiplier() == 0, "Above 19200 baud the write time is not limited per byte");

        Assert(32, port.Close() && !port.IsOpen(), "Closing an open port failed");
        Assert(33, notes.WaitFor(vekSerialComms::NOTIFY_CLOSED, text) && text.CompareWithCase(path.c_str()),
               "Closing did not notify 10003 with the port name");
        Assert(34, !port.Close(), "Closing twice should answer false");
        Assert(35, port.Open() && port.IsOpen(), "A closed port did not open again");
        port.SetStopWriting(true);
        // Empties the queue of what closing and reopening left there. The vectors also still hold
        // the four entries of the first write, so both are cleared before the stopped write is
        // counted.
        notes.Drain(codes, texts);
        codes.clear();
        texts.clear();
        // With stop writing set, the first 32 of the 70 bytes still go out and Write answers true.
        // The end notification then carries "32", the bytes written, and not the length asked for.
        Assert(36, port.Write(vekString(payload.c_str())), "A stopped write failed");
        notes.Drain(codes, texts);
        Assert(37, codes.size() == 2 && texts[0].size() == 32 && texts[1] == "32",
               "Stop writing did not end the write after one chunk");
        ReadAtMaster(master, 32);
    }

    void CheckRequest(platform::SerialDevice& master, const std::string& path)
    {
        vekSerialComms port(vekString(path.c_str()), 115200, 8, 0, 0, false);
        Assert(40, port.Open(), "The port did not open");

        // The other end answers each request line.
        std::atomic<bool> stop{false};
        platform::Thread answerer;
        answerer.Start(
            [&master, &stop]
            {
                char buffer[64];
                while (!stop)
                {
                    // Waits at most 20 ms at a time, so the thread notices stop soon even when no
                    // request comes.
                    if (master.WaitForInput(20) != platform::SerialWait::Input)
                        continue;
                    const int n = master.Read(buffer, sizeof buffer);
                    // Looks only at the first byte of what was read. If "?VER\r" arrives in
                    // pieces, the first piece is answered and the rest does not start with "?", so
                    // there is one reply per request.
                    if (n > 0 && buffer[0] == '?')
                        master.Write("OK 42\r", 6, 1000);
                }
            });
        vekString reply;
        Assert(41, port.Request(vekString("?VER\r"), reply) && SameText(reply, "OK 42\r"), "A request got no reply");
        stop = true;
        // The thread must be finished before the next request: it would otherwise read "!QUIET\r"
        // from the master, and the bytes would be missing for the read at the end.
        answerer.Wait();

        port.SetReplyTimeout(300);
        const uint64_t start = platform::Clock::TickCount64();
        Assert(42, !port.Request(vekString("!QUIET\r"), reply), "A request without a reply answered true");
        const uint64_t took = platform::Clock::TickCount64() - start;
        // Allows 20 ms less than the 300 ms set for the coarseness of the clock, and far more
        // above it for a busy machine. An immediate failure gives about 0 and is caught.
        Assert(43, took >= 280 && took < 10000, "A request did not wait for its reply timeout");
        // Takes the 7 bytes of "!QUIET\r" off the line.
        ReadAtMaster(master, 7);
    }

    void CheckSettings()
    {
        // Only two of the five keys are written, so the other three show that a missing key leaves
        // the constructor's value alone.
        vekCommsConfig::WriteString("COM3", "Baud Rate", "19200");
        vekCommsConfig::WriteString("COM3", "XONXOFF", "no");
        vekSerialComms com3(vekString("COM3"), 9600, 7, 2, 2, true);
        // The constructor was given XON/XOFF on, which turns DTR off. Reading "no" from the
        // section must reverse both, so ReadSettings has to update the DTR and RTS flags together
        // with XON/XOFF.
        Assert(50, !com3.GetSettings().dtrEnabled && com3.IsXonXoff(), "XON/XOFF on should disable DTR and RTS");
        com3.ReadSettings();
        const vekSerialSettings& settings = com3.GetSettings();
        Assert(51, com3.GetBaudRate() == 19200 && !com3.IsXonXoff(), "The section's keys were not read");
        Assert(52, settings.dtrEnabled && settings.rtsEnabled, "XON/XOFF off should enable DTR and RTS");
        Assert(53, com3.GetDataBits() == 7 && com3.GetParity() == 2 && com3.GetStopBits() == 2,
               "Missing keys should keep their values");

        vekSerialComms com9(vekString("COM9"), 4800, 8, 1, 0, true);
        // No key exists for COM9 at this point, so the port must come out with 4800 baud and
        // XON/XOFF on, exactly as it was built.
        com9.ReadSettings();
        Assert(54, com9.GetBaudRate() == 4800 && com9.IsXonXoff(), "Without a section the settings should stay");
        com9.WriteSettings();
        Assert(55, SameText(vekCommsConfig::ReadString("COM9", "XONXOFF", ""), "true") &&
                       vekCommsConfig::ReadInt("COM9", "Baud Rate", 0) == 4800 &&
                       vekCommsConfig::ReadInt("COM9", "Parity", 0) == 1,
               "WriteSettings did not store the keys");
        // Built with a different baud rate, parity and XON/XOFF, so the values found afterwards
        // can only come from the stored keys.
        vekSerialComms reread(vekString("COM9"), 9600, 8, 0, 0, false);
        reread.ReadSettings();
        Assert(56, reread.GetBaudRate() == 4800 && reread.IsXonXoff() && reread.GetParity() == 1,
               "Written settings did not read back");
        // Removes all five keys of both sections. Left behind, those of COM9 would be read by
        // check 54 in the next run, which counts on their absence.
        for (const char* key : {"Baud Rate", "Data Bits", "Parity", "Stop bits", "XONXOFF"})
        {
            vekCommsConfig::RemoveKey("COM3", key);
            vekCommsConfig::RemoveKey("COM9", key);
        }
    }
};

VEK_REGISTER_UTEST(vekSerialCommsUTest);
