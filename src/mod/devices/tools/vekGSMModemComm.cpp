/*
 * Finds, opens and talks to a GSM modem on a serial port with AT commands. Connect looks up the
 * port, applies its stored settings, tests for an answer and switches the modem to text mode. Each
 * exchange is a SendCommand followed by a ReadResponse, which collects bytes until a final result
 * or a silence. A failed write, read or wait only marks the line as lost; IsConnected later closes
 * the port, and its next call connects anew.
 */
#include "vekGSMModemComm.h"

#include "plSerialDevice.h"
#include "vekCommsConfig.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekRegistryAccessor.h"
#include "vekSerialSettings.h"
#include "vekTimer.h"

#include <string>

namespace
{
const char kSection[] = "SMS";
const char kModemKey[] = "MODEM";
const char kDefaultModem[] = "\\Device\\USBSER000";
const char kSerialMap[] = "HARDWARE\\DEVICEMAP\\SERIALCOMM\\";
const char kGSMModemCommOK[] = "\r\nOK\r\n";
const int kWriteLimit = 5000; // milliseconds a command line may take to leave

// The last line of a reply is a final result code, or the reply is the text prompt.
bool EndsWithFinalResult(const std::string& reply)
{
    // The prompt for a message text has no line end, so it is tested before the line end is
    // required.
    if (reply.size() >= 2 && reply.compare(reply.size() - 2, 2, "> ") == 0)
        return true;
    if (reply.size() < 2 || reply.compare(reply.size() - 2, 2, "\r\n") != 0)
        return false;
    // The search starts before the closing line end, to find the one that precedes the last line.
    // In "\r\nOK\r\n" (6 bytes) it starts at 3 and finds 0, so the line is "OK\r\n". A bare "\r\n"
    // gives an empty line, which matches no code.
    const size_t start = reply.rfind("\r\n", reply.size() - 3);
    const std::string line = reply.substr(start == std::string::npos ? 0 : start + 2);
    // The two error codes with a colon are compared as prefixes, because an error value follows
    // them.
    for (const char* code : {"OK\r\n", "ERROR\r\n", "+CMS ERROR:", "+CME ERROR:"})
        if (line.compare(0, std::char_traits<char>::length(code), code) == 0)
            return true;
    return false;
}
} // namespace

vekGSMModemComm::vekGSMModemComm() : m_device(std::make_unique<platform::SerialDevice>())
{
}

vekGSMModemComm::~vekGSMModemComm()
{
    ClosePort();
}

vekString vekGSMModemComm::FindModemPort()
{
    const vekString modem = vekConfig().ReadSectionString(kSection, kModemKey, kDefaultModem);
    vekRegistryAccessor map(vekHKEY_LOCAL_MACHINE, kSerialMap, false);
    // The registry value named after the modem's device holds the port name. Failing that, a
    // configured path that starts with "/" and exists is itself the port.
    vekString port = map.IsValid() ? map.GetValue(modem.GetString()) : vekString();
    if (port.IsEmpty() && modem.GetAt(0) == '/' && FileExists(modem.GetString()))
        port = modem;
    return port;
}

bool vekGSMModemComm::Connect()
{
    if (vekConfig::GetDefaultFileName().IsBlank())
        return false;
    vekSerialSettings settings;
    settings.portName = FindModemPort();
    if (settings.portName.IsEmpty())
        return false;
    // Defaults are written first, so that the reading below finds a section for a port not
    // configured before.
    if (!vekCommsConfig::HasSection(settings.portName.GetString()))
        WriteDefaultPortSettings(settings.portName, nullptr);
    ReadPortSettings(settings);
    if (!OpenPort(settings))
        return false;
    // An opened port does not yet prove a modem; only an answer of OK to "AT" does.
    if (!IsReady()) {
        ClosePort();
        return false;
    }
    vekString reply;
    SendCommand("ATE1", COMMAND_END);
    ReadResponse(reply);
    // ReadResponse appends, so without this an ERROR in the previous reply would count against the
    // next command.
    reply.Reset();
    SendCommand("AT+CMGF=1", COMMAND_END);
    ReadResponse(reply);
    if (reply.Find("ERROR") >= 0 || m_lineLost) {
        ClosePort();
        return false;
    }
    reply.Reset();
    SendCommand("AT+CSCS=\"GSM\"", COMMAND_END);
    // Reading the reply keeps it from being left in front of the next command's.
    ReadResponse(reply);
    return true;
}

bool vekGSMModemComm::OpenPort(const vekSerialSettings& settings)
{
    ClosePort();
    if (!m_device->Open(GetSerialDevicePath(settings.portName).GetString()))
        return false;
    platform::SerialSettings line;
    line.baudRate = settings.baudRate;
    line.dataBits = settings.dataBits;
    line.parity = settings.parity;
    line.stopBits = settings.stopBits;
    line.xonXoff = settings.IsXonXoff();
    // The device is closed directly, since m_portOpen is set only once the line is configured.
    if (!m_device->Configure(line)) {
        m_device->Close();
        return false;
    }
    // Pseudo-terminals have no modem lines; that is no failure.
    m_device->SetRTS(settings.rtsEnabled);
    m_device->SetDTR(settings.dtrEnabled);
    m_portOpen = true;
    m_lineLost = false;
    // Discards bytes from before the opening, which would otherwise be taken for part of the first
    // reply.
    m_device->Purge();
    return true;
}

void vekGSMModemComm::ClosePort()
{
    // Cleared even when the device is not open, so the flag cannot outlast the device.
    m_portOpen = false;
    if (!m_device->IsOpen())
        return;
    m_device->Purge();
    m_device->Close();
}

bool vekGSMModemComm::SendCommand(const vekString& text, char terminator)
{
    if (text.IsEmpty() || !m_portOpen)
        return false;
    std::string line(text.GetString(), text.Length());
    line += terminator;
    const int written = m_device->Write(line.data(), static_cast<int>(line.size()), kWriteLimit);
    // A partly written line counts as a lost line too, as the modem may hold half a command.
    if (written != static_cast<int>(line.size())) {
        LoseLine();
        return false;
    }
    // The modem's answer has begun when the pause ends, or the pause ends early with it; the
    // read then takes the whole reply.
    m_device->WaitForInput(COMMAND_PAUSE);
    return true;
}

bool vekGSMModemComm::ReadResponse(vekString& text)
{
    // With nothing waiting the text stays as it was and the line is not marked lost.
    if (GetBytesWaiting() == 0)
        return false;
    std::string reply;
    char buffer[256];
    const vekTimer sinceCall;
    for (;;) {
        const int count = m_device->Read(buffer, sizeof buffer);
        if (count < 0) {
            text.Reset();
            LoseLine();
            return false;
        }
        reply.append(buffer, count);
        if (EndsWithFinalResult(reply))
        {
            // A modem answers here again: a stream after this is news.
            m_streamReported = false;
            break;
        }
        // Both limits are needed for a device that never pauses, since the gap below would then
        // never end the loop. The timer counts from the start of the call, so 1.5 seconds become
        // 1500 whatever the number of reads.
        const int elapsed = static_cast<int>(sinceCall.GetElapsed() * 1000.0);
        if (reply.size() > static_cast<size_t>(MAX_RESPONSE) || elapsed > RESPONSE_LIMIT) {
            vekString report;
            report.Format("The device on the modem port %s sends without a pause (%d bytes in %d ms, no reply of a "
                          "modem); the port is closed and the modem looked for again",
                          m_device->GetPath().c_str(), static_cast<int>(reply.size()), elapsed);
            // Said once while the device streams at every look, not at every look.
            if (!m_streamReported)
                Report(report);
            m_streamReported = true;
            text.Reset();
            LoseLine();
            return false;
        }
        const platform::SerialWait wait = m_device->WaitForInput(READ_GAP);
        if (wait == platform::SerialWait::Failed) {
            text.Reset();
            LoseLine();
            return false;
        }
        // A silence of READ_GAP ends the reply even without a final result; what came is still
        // returned.
        if (wait != platform::SerialWait::Input)
            break;
    }
    // Appended only now, so that a failure midway never hands out part of a reply.
    text.Append(reply.data(), static_cast<int>(reply.size()));
    return !reply.empty();
}

bool vekGSMModemComm::WaitForReply(int milliseconds)
{
    if (!m_portOpen || m_lineLost)
        return false;
    const platform::SerialWait wait = m_device->WaitForInput(milliseconds);
    // Only a failed wait loses the line; running out of time just answers false.
    if (wait == platform::SerialWait::Failed)
        LoseLine();
    return wait == platform::SerialWait::Input && GetBytesWaiting() > 0;
}

int vekGSMModemComm::GetBytesWaiting() const
{
    return m_portOpen ? m_device->BytesWaiting() : 0;
}

bool vekGSMModemComm::IsEndedByOK(const vekString& reply)
{
    const int at = reply.Find(kGSMModemCommOK);
    // The OK must close the reply. sizeof counts the terminating zero, hence the - 1: in
    // "AT\r\r\nOK\r\n" the match is at 3, and 3 + 6 equals the length 9.
    return at >= 0 && at + static_cast<int>(sizeof kGSMModemCommOK) - 1 == reply.Length();
}

bool vekGSMModemComm::IsFinalReply(const vekString& reply)
{
    return EndsWithFinalResult(std::string(reply.GetString(), reply.Length()));
}

void vekGSMModemComm::Report(const vekString& text)
{
    vekErrorMGR::Add(text.GetString());
}

bool vekGSMModemComm::IsReady()
{
    if (!SendCommand("AT", COMMAND_END))
        return false;
    vekString reply;
    ReadResponse(reply);
    return IsEndedByOK(reply);
}

bool vekGSMModemComm::IsConnected()
{
    if (!m_portOpen)
        return Connect();
    bool clearToSend = false;
    // A raised CTS is taken as proof without sending anything; where it is low or cannot be read,
    // the modem is asked with "AT".
    if (!m_lineLost && m_device->GetCTS(clearToSend) && clearToSend)
        return true;
    if (!m_lineLost && IsReady())
        return true;
    // This call answers false; the next one finds the port closed and goes through Connect.
    ClosePort();
    return false;
}

bool vekGSMModemComm::IsLineLost() const
{
    return m_lineLost;
}

void vekGSMModemComm::LoseLine()
{
    // The port stays open here, so callers in the middle of an exchange must check the mark or the
    // result they got.
    m_lineLost = true;
}

void vekGSMModemComm::WriteDefaultPortSettings(const vekString& portName, const vekSerialSettings* settings)
{
    // Settings passed in are written under their own port name; portName serves only the defaults.
    if (settings != nullptr) {
        WritePortSettings(*settings);
        return;
    }
    vekSerialSettings defaults;
    defaults.portName = portName;
    defaults.baudRate = 115200;
    defaults.dataBits = 8;
    defaults.parity = 0;
    defaults.stopBits = 1;
    defaults.SetXonXoff(false);
    WritePortSettings(defaults);
}
