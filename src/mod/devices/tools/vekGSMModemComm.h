#pragma once
// The serial line to a GSM modem and the AT command language it speaks (V.250 basic
// commands, text-mode SMS commands). The modem's device is found by the name in key MODEM of
// section SMS of the configuration file (default "\Device\USBSER000") among the system's
// serial devices, or is that name when it is a device path; the port is set up from the
// port's own section of the serial port settings (written with defaults when missing). Connect switches echo on, SMS text mode
// and the GSM character set. All I/O is synchronous on the caller's thread; one thread at a
// time uses an object.
//
// A modem that goes away (the line hangs up, a write or read fails) is seen as a lost line:
// IsLineLost answers true until the port is opened again, and IsConnected closes the port
// and tries to find the modem anew.

#include "vekString.h"

#include <memory>

namespace platform { class SerialDevice; }
struct vekSerialSettings;

class vekGSMModemComm
{
public:
    static constexpr char COMMAND_END = 13; // ends a command line
    static constexpr char TEXT_END = 26;    // Ctrl-Z: ends the text of an SMS
    static constexpr int COMMAND_PAUSE = 500; // milliseconds a command waits for its reply to begin
    static constexpr int READ_GAP = 1000;     // milliseconds of silence that end a reply
    // The bounds of one reply: a modem's longest, a full message listing, is far shorter and
    // quicker. A device that sends past either is no modem answering.
    static constexpr int MAX_RESPONSE = 64 * 1024;  // bytes
    static constexpr int RESPONSE_LIMIT = 15000;    // milliseconds

    vekGSMModemComm();
    // Closes the port.
    virtual ~vekGSMModemComm();
    vekGSMModemComm(const vekGSMModemComm&) = delete;
    vekGSMModemComm& operator=(const vekGSMModemComm&) = delete;

    // Finds, opens and initialises the modem; true when it is ready in text mode. False
    // without a default configuration file, without a device, or when the modem does not
    // answer "AT" or refuses text mode (the port is then closed).
    bool Connect();
    // Opens the port's device and applies the settings; false when it does not exist, is in
    // use or refuses them.
    bool OpenPort(const vekSerialSettings& settings);
    // Releases the port; nothing when none is open.
    void ClosePort();
    bool IsPortOpen() const { return m_portOpen; }
    // Writes the text and the terminator, then waits until the reply begins, at most
    // COMMAND_PAUSE ms. False, with nothing written, for an empty text or a closed port; false
    // at once when the write fails.
    bool SendCommand(const vekString& text, char terminator);
    // Appends what the modem has sent: nothing when nothing waits; otherwise bytes until the
    // reply ends with a final result code (OK, ERROR, +CMS ERROR, +CME ERROR, the text prompt
    // "> ") or READ_GAP ms pass without a byte. True when something was read. A failed read
    // empties the text and answers false. So does a device that sends without such a pause
    // past MAX_RESPONSE bytes or RESPONSE_LIMIT ms: it is reported to the error manager and
    // its line counts as lost (see IsLineLost), so the port is closed and looked for anew. A
    // device that streams at every look is reported once, until a reply of a modem comes again.
    bool ReadResponse(vekString& text);
    // Waits until the modem has sent something, at most `milliseconds`; false when nothing
    // came or the line was lost.
    bool WaitForReply(int milliseconds);
    // The bytes the modem has sent that wait to be read; 0 when the port is closed.
    int GetBytesWaiting() const;
    // The modem answers "AT" with a reply that OK ends.
    bool IsReady();
    // With a port: the link is up when CTS is on or the modem answers "AT"; otherwise the port
    // is closed and the answer is false. Without a port: Connect.
    bool IsConnected();
    // True when the modem went away since the port opened.
    bool IsLineLost() const;
    // Writes the settings (the defaults when none: 115200 baud, 8 data bits, no parity, stop
    // bits code 1, no XON/XOFF) into the port's configuration section.
    static void WriteDefaultPortSettings(const vekString& portName, const vekSerialSettings* settings);

    // "\r\nOK\r\n" occurs in the reply and its first occurrence ends it.
    static bool IsEndedByOK(const vekString& reply);
    // The reply's last line is a final result code (OK, ERROR, +CMS ERROR, +CME ERROR) or the
    // reply is the text prompt: the modem has said all it will say to the command.
    static bool IsFinalReply(const vekString& reply);

protected:
    // A report on the modem's line (a device that is no modem): recorded with the error
    // manager; a user that runs the line on a thread of its own keeps it for its owner instead.
    virtual void Report(const vekString& text);

private:
    std::unique_ptr<platform::SerialDevice> m_device;
    bool m_portOpen = false;
    bool m_lineLost = false;
    bool m_streamReported = false; // the stream now met was reported; no reply of a modem since

    // The port name of the modem: its device among the system's serial devices, or the
    // configured name itself when that is a device path; empty when there is none.
    static vekString FindModemPort();
    void LoseLine();
};
