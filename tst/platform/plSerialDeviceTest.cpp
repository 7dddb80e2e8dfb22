// Serial devices over a pseudo-terminal pair: bytes both ways unchanged, timed waits, a wait
// cancelled from another thread, a line that hangs up, exclusive opening, settings and port names.

#include "vekUTest.h"

#include "plClock.h"
#include "plFileSystem.h"
#include "plSerialDevice.h"
#include "plThread.h"

#include <cerrno>
#include <cstdio>
#include <string>

using namespace platform;

namespace {

// Reads until `count` bytes came or a second passed without any.
std::string ReadBytes(SerialDevice& device, size_t count)
{
    // The result can be longer than `count`, because a read takes up to 512 bytes whatever is
    // still missing. Callers compare the whole string, so surplus bytes fail their check just as
    // missing ones do.
    std::string result;
    char buffer[512];
    // The size is tested first, so no wait follows the last expected byte. The second starts anew
    // with each piece: four bytes arriving 900 ms apart are still collected.
    while (result.size() < count && device.WaitForInput(1000) == SerialWait::Input) {
        int n = device.Read(buffer, sizeof(buffer));
        // Read answers 0 for nothing waiting and -1 on a closed device; appending -1 cast to
        // size_t would ask for a huge length.
        if (n <= 0)
            break;
        result.append(buffer, static_cast<size_t>(n));
    }
    return result;
}

} // namespace

// Run makes one pseudo-terminal pair and passes it through the checks in a fixed order. CheckWaits
// leaves the slave with a cancelled wait, so the checks that wait for input on the slave come
// before it. CheckOpening needs the slave still open, and CheckHangUp makes a pair of its own
// because it closes the master.
class plSerialDeviceTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckPortNames();
        SerialDevice master;
        std::string slavePath;
        if (!Assert(1, SerialDevice::OpenPseudoTerminal(master, slavePath) && !slavePath.empty(),
                    "no pseudo-terminal pair could be made"))
            return HasPassed();
        SerialDevice slave;
        Assert(2, slave.Open(slavePath), "the pseudo-terminal's other end did not open");
        SerialSettings settings;
        settings.baudRate = 9600;
        Assert(3, slave.Configure(settings), "9600 baud, 8 data bits, no parity were refused");
        CheckBothWays(master, slave);
        CheckWaits(master, slave);
        CheckOpening(slavePath);
        CheckSettings(slave);
        CheckHangUp();
        return HasPassed();
    }

private:
    void CheckPortNames()
    {
        struct Case
        {
            const char* name;
            const char* expected;
        };
        // The number drops by one: COM1 gives ttyS0 and com10 gives ttyS9, in either case of
        // letters. COM0 would give -1, so it stays as it is, like names with no number, with a
        // trailing space or that are already paths.
        const Case cases[] = {
            {"COM1", "/dev/ttyS0"}, {"com10", "/dev/ttyS9"}, {"COM0", "COM0"}, {"COMx", "COMx"},
            {"COM", "COM"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"COM3 ", "COM3 "},
        };
        for (const Case& c : cases) {
            std::string message = std::string("the port name ") + c.name + " did not map to " + c.expected;
            Assert(10, SerialDevice::DefaultDevicePath(c.name) == c.expected, message.c_str());
        }
    }

    void CheckBothWays(SerialDevice& master, SerialDevice& slave)
    {
        std::string all;
        // The 256 values include those a terminal in its usual mode acts on or translates, such as
        // 3 (interrupt), 4 (end of file), 13 (carriage return) and 17 and 19 (flow control). The
        // comparison holds only if the line passes them raw.
        for (int i = 0; i < 256; ++i)
            all += static_cast<char>(i);
        Assert(20, master.Write(all.data(), static_cast<int>(all.size()), 1000) == 256, "writing 256 bytes to the line failed");
        Assert(21, ReadBytes(slave, 256) == all, "the 256 byte values did not cross the line unchanged");
        std::string reply = "ACK\r\nEOS\x06";
        Assert(22, slave.Write(reply.data(), static_cast<int>(reply.size()), 1000) == static_cast<int>(reply.size()),
               "writing the reply failed");
        Assert(23, ReadBytes(master, reply.size()) == reply, "the reply did not come back unchanged");

        master.Write("12345", 5, 1000);
        slave.WaitForInput(1000);
        // The wait may end at the first byte; the pause lets the rest of the five arrive before
        // they are counted exactly.
        Clock::Sleep(20);
        Assert(24, slave.BytesWaiting() == 5, "the waiting byte count is wrong");
        char buffer[8];
        // The order matters: 3 of the 5 bytes go first, then a read with room for 8 gets the 2
        // left.
        Assert(25, slave.Read(buffer, 3) == 3 && slave.Read(buffer, 8) == 2, "reads did not take at most their maximum");
        Assert(26, slave.Read(buffer, 8) == 0, "a read with nothing waiting did not answer 0");
    }

    void CheckWaits(SerialDevice& master, SerialDevice& slave)
    {
        uint64_t start = Clock::TickCount64();
        const SerialWait got = slave.WaitForInput(100);
        uint64_t took = Clock::TickCount64() - start;
        // The lower bound of 95 allows for a coarse clock; the wide upper one keeps a busy machine
        // from failing the check.
        Assert(30, got == SerialWait::TimedOut && took >= 95 && took < 10000, "a wait without input did not end after its time");

        // Starts as a value the check refuses, so the test cannot pass unless the reader stored
        // its answer.
        SerialWait result = SerialWait::Input;
        Thread reader;
        reader.Start([&slave, &result] { result = slave.WaitForInput(-1); });
        // Gives the reader time to be inside its wait, so that the cancel has to wake it and does
        // not merely come first.
        Clock::Sleep(50);
        start = Clock::TickCount64();
        slave.CancelWait();
        reader.Wait();
        Assert(31, result == SerialWait::Cancelled && Clock::TickCount64() - start < 1000, "CancelWait did not wake an unlimited wait");
        // The cancel must last beyond the wait it woke, or this unlimited wait would hang the
        // test. Nothing waits on this slave afterwards.
        Assert(32, slave.WaitForInput(-1) == SerialWait::Cancelled, "a wait after CancelWait blocked");

        // A reader thread receives while the caller writes.
        std::string received;
        reader.Start([&master, &received] { received = ReadBytes(master, 4); });
        slave.Write("ping", 4, 1000);
        // `received` belongs to the reader thread until this returns; reading it earlier would be
        // a data race.
        reader.Wait();
        Assert(33, received == "ping", "a reader thread did not receive what another thread wrote");
    }

    // The far end goes away (a cable pulled): once the bytes sent before have been read, a wait
    // answers at once that the line failed, instead of "readable" with nothing to read.
    void CheckHangUp()
    {
        SerialDevice master;
        std::string slavePath;
        SerialDevice slave;
        if (!Assert(60, SerialDevice::OpenPseudoTerminal(master, slavePath) && slave.Open(slavePath),
                    "no second pseudo-terminal pair could be made"))
            return;
        Assert(61, slave.GetLineError() == 0, "a working line reported an error");
        // Closing the only master end hangs up the slave's line. Nothing was sent before, so no
        // bytes stand between the wait and the failure.
        master.Close();
        const SerialWait got = slave.WaitForInput(30000);
        Assert(62, got == SerialWait::Failed, "a wait on a hung-up line did not answer that the line failed");
        Assert(63, slave.GetLineError() == EIO,
               ("a hung-up line did not report EIO but " + std::to_string(slave.GetLineError())).c_str());
        Assert(64, slave.WaitForInput(30000) == SerialWait::Failed, "a second wait on the hung-up line did not fail");

        // The same objects are used again, with no Close on the slave, to show that opening clears
        // the stored EIO. The pair must come first, since it fills in the path the slave opens.
        Assert(65, SerialDevice::OpenPseudoTerminal(master, slavePath) && slave.Open(slavePath) &&
                       slave.GetLineError() == 0,
               "a line opened anew still reported the old error");
    }

    void CheckOpening(const std::string& slavePath)
    {
        SerialDevice second;
        // Relies on the slave in Run still holding this path.
        Assert(40, !second.Open(slavePath) && second.GetLastError() == EBUSY, "a device held by another object opened twice");
        Assert(41, !second.Open("/dev/no-such-serial-device") && second.GetLastError() == ENOENT,
               "a missing device opened");
        const std::string file = GetScratchFilePath("plSerialDeviceTest.txt").GetString();
        // The file must exist: without it the next open would report ENOENT instead of ENOTTY.
        if (FILE* f = std::fopen(file.c_str(), "w"))
            std::fclose(f);
        Assert(42, !second.Open(file) && second.GetLastError() == ENOTTY, "a plain file opened as a serial device");
        std::remove(file.c_str());
        // Every open above failed, so `second` is closed. The -1 sets this apart from an open line
        // with nothing waiting, which reads as 0, and applies even to a read of no bytes.
        Assert(43, !second.IsOpen() && second.Write("x", 1, 10) == -1 && second.Read(nullptr, 0) == -1,
               "a closed device read or wrote");
    }

    void CheckSettings(SerialDevice& slave)
    {
        struct Case
        {
            int baud, dataBits, parity, stopBits;
            bool valid;
        };
        // Each refused row has a single value out of range, the others being plain ones: 12345
        // baud, 9 data bits, parity 5 or stop bits 3. A refusal can thus be traced to that value.
        const Case cases[] = {
            {19200, 8, 0, 0, true}, {115200, 7, 2, 2, true}, {4800, 8, 3, 1, true}, {2400, 5, 4, 0, true},
            {12345, 8, 0, 0, false}, {9600, 9, 0, 0, false}, {9600, 8, 5, 0, false}, {9600, 8, 0, 3, false},
        };
        for (const Case& c : cases) {
            SerialSettings settings;
            settings.baudRate = c.baud;
            settings.dataBits = c.dataBits;
            settings.parity = c.parity;
            settings.stopBits = c.stopBits;
            // Switched on only in the rows that should be accepted, so it cannot be what gets a
            // row refused.
            settings.xonXoff = c.valid;
            bool applied = slave.Configure(settings);
            std::string message = "the settings " + std::to_string(c.baud) + "," + std::to_string(c.dataBits) + ","
                + std::to_string(c.parity) + "," + std::to_string(c.stopBits) + (c.valid ? " were refused" : " were applied");
            Assert(50, applied == c.valid, message.c_str());
        }
        Assert(51, slave.Purge(), "purging the queues failed");
    }
};

VEK_REGISTER_UTEST(plSerialDeviceTest);
