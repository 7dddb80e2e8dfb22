#pragma once
// One serial port: opened with given settings (or those stored for the port), read on a
// worker thread that tells the listeners what arrived, written in chunks of WRITE_CHUNK
// bytes, and able to send a request and wait for its reply.
//
// Notifications (the port as data unless stated):
//   NOTIFY_READ bytes were read (text: the bytes, up to READ_CHUNK, ending at a zero byte);
//         reader thread. A listener that sets the data to 1 makes the reader read the rest
//         of the waiting bytes once more for the record, without NOTIFY_READ for them.
//   NOTIFY_OPENED the port opened, NOTIFY_CLOSED it closed (text: the port name); caller's
//         thread
//   NOTIFY_WRITTEN one chunk written (text: its bytes), NOTIFY_WRITE_DONE Write finished
//         (text: the byte count); caller's thread
//   NOTIFY_RECORD received text delivered as a record (OnRecord); reader thread
// A line that hangs up or fails ends the reader without a notification: the owner sees it in
// GetLineError.
// Listeners must be safe to call from the reader thread, and are added and removed while
// the port is closed. Open, Close, Write and Request belong to the user-interface thread.
//
// The port name "COMn" stands for the device named by the key "Device" of the port's
// section, by default /dev/ttyS<n-1>; any other port name is a device path.

#include "vekCommsPort.h"
#include "vekSerialSettings.h"
#include "vekThreadCriticalSection.h"
#include "vekThreadEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform { class SerialDevice; }
class vekThreadSimple;

class vekSerialComms : public vekCommsPort
{
public:
    static constexpr int NOTIFY_READ = 10001;
    static constexpr int NOTIFY_OPENED = 10002;
    static constexpr int NOTIFY_CLOSED = 10003;
    static constexpr int NOTIFY_WRITTEN = 10004;
    static constexpr int NOTIFY_WRITE_DONE = 10005;
    static constexpr int READ_CHUNK = 1024;
    static constexpr int WRITE_CHUNK = 32;
    static constexpr int CLOSE_WAIT = 5000; // milliseconds for the reader to end

    // Stores the settings without opening; both XON/XOFF flags from `xonXoff`.
    vekSerialComms(const vekString& portName, int baudRate, int dataBits, int parity, int stopBits, bool xonXoff);
    // Closes the port.
    ~vekSerialComms() override;

    // Empties the pending text.
    void Reset() override;
    // Writes in chunks of at most WRITE_CHUNK bytes (NOTIFY_WRITTEN after each,
    // NOTIFY_WRITE_DONE at the end), pumping messages between chunks; stops early when
    // SetStopWriting was set. False when the device fails, or takes nothing within its write
    // time (19200 / baud ms per byte).
    bool Write(const vekString& text) override;
    // Writes the request and waits up to the reply timeout for the next bytes read, which
    // become the reply; false on a failed write, a timeout or an empty reply.
    bool Request(const vekString& request, vekString& reply) override;
    // Opens the device exclusively, applies the settings, raises DTR and starts the reader.
    // False (and no notification) when the device does not exist, is in use or refuses
    // the settings. True at once when the port is open already.
    bool Open() override;
    // Ends the reader (waiting at most 5 s), drops DTR and closes. False when not open.
    bool Close() override;
    void ReadSettings() override;
    void WriteSettings() override;
    bool IsOpen() const override { return m_open.load(); }

    // The pending text.
    vekString GetText();

    // Setters apply to an open port at once.
    void SetBaudRate(int baudRate);
    void SetDataBits(int dataBits);
    void SetParity(int parity);
    void SetStopBits(int stopBits);
    void SetXonXoff(bool on);
    int GetBaudRate() const { return m_settings.baudRate; }
    int GetDataBits() const { return m_settings.dataBits; }
    int GetParity() const { return m_settings.parity; }
    int GetStopBits() const { return m_settings.stopBits; }
    bool IsXonXoff() const { return m_settings.IsXonXoff(); }
    const vekString& GetPortName() const { return m_settings.portName; }
    void SetReplyTimeout(int milliseconds) { m_settings.replyTimeout = milliseconds; }
    int GetReplyTimeout() const { return m_settings.replyTimeout; }
    const vekSerialSettings& GetSettings() const { return m_settings; }
    // Milliseconds a write may take per byte: 19200 / baud rate (integer division).
    int GetWriteTimeoutMultiplier() const;
    // A set flag ends Write after the current chunk.
    void SetStopWriting(bool stop) { m_stopWriting = stop; }

    // Reads what waits, at most `maximum` bytes, without waiting: the byte count, 0 when
    // nothing waits or the read failed.
    int ReadAvailable(char* buffer, int maximum);
    // The system's error number that ended reading: the line hung up (the device or the far end
    // has gone) or failed. 0 while the line works. The reader then waits for nothing more and
    // the port stays open until Close; opening again clears it. Any thread.
    int GetLineError() const;

private:
    vekSerialSettings m_settings;
    std::unique_ptr<platform::SerialDevice> m_device;
    std::atomic<bool> m_open{false};
    std::unique_ptr<vekThreadSimple> m_reader;
    vekThreadCriticalSection m_textLock; // guards the pending text and the waiting flag
    vekThreadEvent m_replyEvent;
    bool m_waiting = false;
    std::atomic<bool> m_stopWriting{false};

    static int32_t ReaderBody(void* port);
    void ReadLoop();
    // A read's bytes: the reply of a waiting Request, else a record with the pending text.
    void Deliver(const char* bytes, int count);
    // The settings to the open device; false when it refuses them.
    bool ApplySettings();
    void NotifyText(int code, const vekString& text);
};
