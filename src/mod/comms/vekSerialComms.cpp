/*
 * Runs one serial port between two threads: callers open, write and close it, while a reader
 * started by Open waits on the device and passes arriving bytes to Deliver. Deliver gives them to
 * a waiting Request, or else to OnRecord. The pending text and the waiting flag are shared under
 * m_textLock, m_replyEvent wakes the Request, and the atomic m_open tells the reader when to end.
 * Settings are stored first and reach the device through ApplySettings, so they can be changed
 * before Open.
 */
#include "vekSerialComms.h"

#include "plClock.h"
#include "plMessageLoop.h"
#include "plSerialDevice.h"
#include "vekCallbackInfo.h"
#include "vekThreadSimple.h"

#include <string>

namespace {

// Integer division makes this the highest rate with a time limit: 9600 baud gives 2 ms per byte,
// 19200 gives 1, and 38400 gives 0, for which Write passes -1.
const int kBaudForOneMillisecond = 19200;

// Holds the section for one scope, so the early returns in Request and Deliver release it too.
class TextLock
{
public:
    explicit TextLock(vekThreadCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~TextLock() { m_section.Leave(); }
    TextLock(const TextLock&) = delete;
    TextLock& operator=(const TextLock&) = delete;

private:
    vekThreadCriticalSection& m_section;
};

} // namespace

vekSerialComms::vekSerialComms(const vekString& portName, int baudRate, int dataBits, int parity, int stopBits,
                               bool xonXoff)
    : m_device(std::make_unique<platform::SerialDevice>())
{
    m_settings.portName = portName;
    m_settings.baudRate = baudRate;
    m_settings.dataBits = dataBits;
    m_settings.parity = parity;
    m_settings.stopBits = stopBits;
    m_settings.SetXonXoff(xonXoff);
}

vekSerialComms::~vekSerialComms()
{
    // Does nothing on a port that is closed already, but its reader may still be running, hence
    // the wait below.
    Close();
    // A reader that outlived the close wait must end before the port goes.
    if (m_reader)
        m_reader->Wait();
}

void vekSerialComms::Reset()
{
    TextLock lock(m_textLock);
    m_text.Clear();
}

// Empty text skips the loop and still ends with NOTIFY_WRITE_DONE and a count of 0. A stop also
// answers true, so only that count tells how much went out.
bool vekSerialComms::Write(const vekString& text)
{
    const char* data = text.GetString();
    const int length = text.Length();
    int written = 0;
    while (written < length)
    {
        const int chunk = length - written < WRITE_CHUNK ? length - written : WRITE_CHUNK;
        const int perByte = GetWriteTimeoutMultiplier();
        // The limit is for the whole chunk: 32 bytes at 9600 baud get 2 * 32 = 64 ms.
        const int count = m_device->Write(data + written, chunk, perByte > 0 ? perByte * chunk : -1);
        if (count <= 0)
            return false;
        vekString bytes;
        bytes.Append(data + written, count);
        NotifyText(NOTIFY_WRITTEN, bytes);
        // The device may take less than the chunk, so the next turn continues after the bytes it
        // really took.
        written += count;
        platform::MessageLoop::PumpPending();
        if (m_stopWriting)
            break;
    }
    NotifyText(NOTIFY_WRITE_DONE, vekString(written));
    return true;
}

bool vekSerialComms::Request(const vekString& request, vekString& reply)
{
    {
        // Armed before the write, because the reply may arrive while Write is still running. The
        // event is reset so that a late reply to an earlier request cannot end this wait.
        TextLock lock(m_textLock);
        m_waiting = true;
        m_replyEvent.Reset();
    }
    if (!Write(request))
    {
        TextLock lock(m_textLock);
        m_waiting = false;
        return false;
    }
    // The result of the wait is not used: m_waiting decides. A reply that Deliver stores just
    // after the time ran out, but before the lock is taken, still counts.
    m_replyEvent.Wait(m_settings.replyTimeout);
    TextLock lock(m_textLock);
    if (m_waiting)
    {
        m_waiting = false;
        return false;
    }
    reply = m_text;
    m_text.Reset();
    return !reply.IsEmpty();
}

bool vekSerialComms::Open()
{
    if (m_open)
        return true;
    // A reader left over from a close that did not wait for it must end first.
    if (m_reader)
        m_reader->Wait();
    const vekString path = GetSerialDevicePath(m_settings.portName);
    if (!m_device->Open(path.GetString()))
        return false;
    m_device->Purge();
    if (!ApplySettings())
    {
        m_device->Close();
        return false;
    }
    // Must be set before the reader starts, since ReadLoop ends as soon as it finds the flag
    // false.
    m_open = true;
    NotifyText(NOTIFY_OPENED, m_settings.portName);
    platform::MessageLoop::PumpPending();

    if (!m_reader)
        m_reader = std::make_unique<vekThreadSimple>(ReaderBody, this);
    if (!m_reader->Start())
    {
        m_open = false;
        m_device->Close();
        return false;
    }
    // Raised here whatever ApplySettings chose; with XON/XOFF on it has just switched DTR off.
    m_device->SetDTR(true);
    return true;
}

bool vekSerialComms::Close()
{
    if (!m_open)
        return false;
    // Cleared before the wait is cancelled, so that the woken reader sees it and leaves its loop.
    m_open = false;
    m_device->CancelWait();
    for (int waited = 0; m_reader && m_reader->IsRunning() && waited < CLOSE_WAIT; waited += 10)
        platform::Clock::Sleep(10);
    // Joined only when it has ended, which keeps Close within its limit. A reader still running is
    // left to the next Open or the destructor.
    if (m_reader && !m_reader->IsRunning())
        m_reader->Wait();
    m_device->SetDTR(false);
    m_device->Purge();
    m_device->Close();
    NotifyText(NOTIFY_CLOSED, m_settings.portName);
    return true;
}

void vekSerialComms::ReadSettings()
{
    // Without a section for the port nothing was read, so an open device is left alone.
    if (ReadPortSettings(m_settings) && m_open)
        ApplySettings();
}

void vekSerialComms::WriteSettings()
{
    WritePortSettings(m_settings);
}

vekString vekSerialComms::GetText()
{
    TextLock lock(m_textLock);
    return m_text;
}

void vekSerialComms::SetBaudRate(int baudRate)
{
    // On a closed port the value is only kept; Open applies it. The other setters work the same
    // way.
    m_settings.baudRate = baudRate;
    if (m_open)
        ApplySettings();
}

void vekSerialComms::SetDataBits(int dataBits)
{
    m_settings.dataBits = dataBits;
    if (m_open)
        ApplySettings();
}

void vekSerialComms::SetParity(int parity)
{
    m_settings.parity = parity;
    if (m_open)
        ApplySettings();
}

void vekSerialComms::SetStopBits(int stopBits)
{
    m_settings.stopBits = stopBits;
    if (m_open)
        ApplySettings();
}

void vekSerialComms::SetXonXoff(bool on)
{
    m_settings.SetXonXoff(on);
    if (m_open)
        ApplySettings();
}

int vekSerialComms::GetWriteTimeoutMultiplier() const
{
    return m_settings.baudRate > 0 ? kBaudForOneMillisecond / m_settings.baudRate : 0;
}

int vekSerialComms::ReadAvailable(char* buffer, int maximum)
{
    // Asking for no more than what waits keeps the read from waiting for further bytes.
    int count = m_device->BytesWaiting();
    if (count > maximum)
        count = maximum;
    if (count <= 0)
        return 0;
    const int read = m_device->Read(buffer, count);
    return read > 0 ? read : 0;
}

int vekSerialComms::GetLineError() const
{
    return m_device->GetLineError();
}

int32_t vekSerialComms::ReaderBody(void* port)
{
    static_cast<vekSerialComms*>(port)->ReadLoop();
    return 0;
}

void vekSerialComms::ReadLoop()
{
    char buffer[READ_CHUNK];
    while (m_open)
    {
        const platform::SerialWait wait = m_device->WaitForInput(-1);
        // A line that has gone stays gone: the reader ends rather than ask it again and again.
        if (wait == platform::SerialWait::Failed)
            return;
        if (wait != platform::SerialWait::Input)
            continue;
        // Empties the device before waiting again: 2500 waiting bytes are taken as 1024, 1024 and
        // 452.
        for (;;)
        {
            const int count = ReadAvailable(buffer, READ_CHUNK);
            if (count <= 0)
                break;
            // Comes before the notification, so a waiting Request is released before the listeners
            // run.
            Deliver(buffer, count);
            vekCallbackInfo info(this, NOTIFY_READ, this);
            info.SetText(vekString(buffer, count));
            Notify(info);
            if (info.GetData() == reinterpret_cast<void*>(1))
            {
                const int rest = ReadAvailable(buffer, READ_CHUNK);
                if (rest > 0)
                    Deliver(buffer, rest);
                break;
            }
        }
    }
}

void vekSerialComms::Deliver(const char* bytes, int count)
{
    vekString record;
    {
        TextLock lock(m_textLock);
        if (m_waiting)
        {
            m_text.Append(bytes, count);
            m_waiting = false;
            m_replyEvent.Set();
            return;
        }
        // Nobody waits for a reply: text still pending goes in front of the new bytes, and both
        // leave as one record.
        record = m_text;
        record.Append(bytes, count);
        m_text.Reset();
    }
    // Called after the lock is released, so the handler does not hold up callers of GetText, Reset
    // or Request.
    OnRecord(record);
}

bool vekSerialComms::ApplySettings()
{
    platform::SerialSettings device;
    device.baudRate = m_settings.baudRate;
    device.dataBits = m_settings.dataBits;
    device.parity = m_settings.parity;
    device.stopBits = m_settings.stopBits;
    device.xonXoff = m_settings.IsXonXoff();
    if (!m_device->Configure(device))
        return false;
    // Pseudo-terminals have no modem lines; that is no failure.
    m_device->SetRTS(m_settings.rtsEnabled);
    m_device->SetDTR(m_settings.dtrEnabled);
    return true;
}

void vekSerialComms::NotifyText(int code, const vekString& text)
{
    vekCallbackInfo info(this, code, this);
    info.SetText(text);
    Notify(info);
}
