#pragma once
// A simulated GSM modem on a pseudo-terminal pair, for the SMS tests: the far end of the
// pair behaves as the modem's serial device. It answers the basic AT commands (AT, ATE0/1)
// and the text-mode SMS commands (AT+CMGF, AT+CSCS, AT+CNUM, AT+CMGS with its "> " prompt and
// Ctrl-Z, AT+CMGL, AT+CMGR, AT+CMGD) from a message store of its own, with echo as set. A
// message sent to its own number arrives in the store as unread. Faults are set per command:
// drop the line (the pair's near end closes, so the device hangs up), answer ERROR or
// +CMS ERROR, answer slowly, or stream without end as a device that is no modem does.
//
// Written on the platform's serial device only, not on the product's modem classes, so it
// checks them independently. One thread serves the line.

#include "plSerialDevice.h"
#include "plThread.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class GsmSimModem
{
public:
    enum class Fault
    {
        None,
        DropLine,  // hang up instead of answering
        Error,     // answer "ERROR"
        CmsError,  // answer "+CMS ERROR: 500"
        Slow,      // answer after the delay
        Stream,    // instead of answering, send bytes without end: a chunk every delay ms (0:
                   // as fast as the line takes them) until the far end closes the line
    };
    // The stage a fault applies to: a command by its start ("AT+CMGS"), or TEXT for the end
    // of an SMS text (Ctrl-Z).
    static constexpr const char* TEXT = "TEXT";
    static constexpr const char* OWN_NUMBER = "+447700900001";

    struct Message
    {
        int index;
        std::string status; // "REC UNREAD", "REC READ"
        std::string number;
        std::string text;
    };
    struct Sent
    {
        std::string number;
        std::string text;
    };

    GsmSimModem();
    // Hangs up and ends the serving thread.
    ~GsmSimModem();

    // Opens the pair and starts serving; false when no pseudo-terminal can be had.
    bool Start();
    // The path of the device the modem's user opens.
    const std::string& GetDevicePath() const { return m_devicePath; }

    // The next time the stage is reached the fault applies (once, or for ever).
    void SetFault(const char* stage, Fault fault, int delayMilliseconds = 0, bool always = false);
    // Puts a received message into the store, unread.
    void Deliver(const std::string& number, const std::string& text);
    // Bytes as line noise would add them to the next listing of unread messages, once.
    void AddListingNoise(const std::string& bytes);
    // What the modem was given to send, in order.
    std::vector<Sent> GetSent() const;
    // The messages the store holds.
    std::vector<Message> GetStore() const;
    // Every command line received, in order.
    std::vector<std::string> GetCommands() const;
    // True once the line was dropped.
    bool IsDropped() const { return m_dropped.load(); }

private:
    struct FaultRule
    {
        std::string stage;
        Fault fault;
        int delay;
        bool always;
    };

    platform::SerialDevice m_master;
    std::string m_devicePath;
    platform::Thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropped{false};
    bool m_streaming = false;  // serving thread only
    int m_streamDelay = 0;
    mutable std::mutex m_lock; // guards what the test reads and sets
    std::vector<FaultRule> m_faults;
    std::vector<Message> m_store;
    std::vector<Sent> m_sent;
    std::vector<std::string> m_commands;
    std::string m_noise;
    int m_nextIndex = 1;
    int m_reference = 0;
    bool m_echo = true;
    int m_textMode = 0;
    std::string m_line;        // the command line being received
    bool m_inText = false;     // between the prompt and Ctrl-Z
    std::string m_textNumber;
    std::string m_text;

    void Serve();
    // One chunk of the endless stream, then the stream's pause.
    void StreamChunk();
    void OnByte(char c);
    void OnCommand(const std::string& line);
    void OnTextEnd();
    // Applies the stage's fault: drops the line or answers the error (false), or waits its
    // delay (true, and the normal answer follows).
    bool PassFault(const std::string& stage);
    void Write(const std::string& bytes);
    FaultRule TakeFault(const std::string& stage);
    std::string List(const std::string& status);
    void Store(const std::string& number, const std::string& text);
};
