#pragma once
// A serial line device. Reading (with WaitForInput and Read) and writing may run on
// different threads at the same time; Close belongs to the thread that opened it, after the
// readers have been woken with CancelWait.

#include <atomic>
#include <string>

namespace platform {

// What a wait for input ended with.
enum class SerialWait
{
    Input,      // received bytes wait
    TimedOut,
    Cancelled,  // CancelWait was called
    Failed,     // the line hung up or failed (GetLineError tells why); it stays so until reopened
};

struct SerialSettings
{
    int baudRate = 9600;
    int dataBits = 8;       // 5 to 8
    int parity = 0;         // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBits = 0;       // 0 one, 1 one and a half (sent as two here), 2 two
    bool xonXoff = false;   // software flow control in both directions (XON 17, XOFF 19)
};

class SerialDevice
{
public:
    SerialDevice();
    ~SerialDevice();   // closes
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device for reading and writing, held exclusively by this object. False when it
    // does not exist, is in use or refuses (GetLastError tells the system's error number).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetPath() const { return m_path; }

    // Raw 8-bit line with the given settings; false when a value is not supported or the
    // device refuses.
    bool Configure(const SerialSettings& settings);
    // Raise or drop the modem lines; false where the device has none (pseudo-terminals).
    bool SetDTR(bool on);
    bool SetRTS(bool on);
    // The state of the Clear To Send line; false where the device has no modem lines.
    bool GetCTS(bool& on) const;
    // Discards what waits in both directions.
    bool Purge();

    // The number of received bytes waiting; 0 when none or closed.
    int BytesWaiting() const;
    // Waits until received bytes wait, the time passes, CancelWait is called or the line fails.
    // A hung-up line (the far end of a pseudo-terminal closed, an adapter unplugged) or an I/O
    // error is a failure once the bytes received before it have been read. A negative time
    // waits without limit.
    SerialWait WaitForInput(int milliseconds);
    // The system's error number of the failure a wait saw (EIO for a hang-up), 0 while the line
    // works; cleared when the device opens. Any thread.
    int GetLineError() const { return m_lineError.load(); }
    // Wakes every WaitForInput, now and until the device is opened again. Any thread.
    void CancelWait();
    // Reads what waits, up to `maximum` bytes, without waiting: the byte count, 0 when nothing
    // waits, -1 on failure.
    int Read(char* buffer, int maximum);
    // Writes all bytes, waiting while the device is busy, at most `milliseconds` in all (a
    // negative time waits without limit): the number written (fewer when the time ran out),
    // -1 on failure before anything was written.
    int Write(const char* data, int length, int milliseconds);

    // The system's error number of the last failure; 0 after a success.
    int GetLastError() const { return m_lastError; }

    // Opens a new pseudo-terminal: `master` holds its controlling end, `slavePath` names the
    // other end, which behaves as a serial device. For tests.
    static bool OpenPseudoTerminal(SerialDevice& master, std::string& slavePath);
    // The device of a port name of the original platform: "COMn" is /dev/ttyS<n-1>; any other
    // name is taken as a path.
    static std::string DefaultDevicePath(const std::string& portName);

private:
    int m_fd = -1;
    int m_cancelFd = -1;   // wakes the waits
    std::string m_path;
    int m_lastError = 0;
    std::atomic<int> m_lineError{0};

    // Holds the open descriptor exclusively; closes it on failure.
    bool AdoptDescriptor(int fd, const std::string& path);
};

} // namespace platform
