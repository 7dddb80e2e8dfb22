#pragma once
// Sends and receives SMS messages through a GSM modem. Messages to send wait in the outgoing
// queue; received messages (from the modem's unread messages, when a check is requested) wait
// in the incoming queue, for the installed parser to read them as commands. A worker thread
// runs the cycle at a fixed pace: keep the modem connected; then either check for new
// messages (when asked) or send the next queued message and process the next received one.
// With an interval of 0 there is no thread and the caller drives every step.
//
// A message is sent only as it stands: a text longer than one SMS (160 characters), one
// the modem would take as the end or the abandonment of the text (Ctrl-Z, Esc), or one
// holding a character outside the GSM 7-bit alphabet (which the phone would show as other
// characters) is refused when queued, with the reason recorded, never cut or changed. A message the modem refuses is dropped; one that could not reach a
// modem (none there, or it went away during the dialogue) stays first in the queue. Only
// messages from a number on the registered phone list are acted on or answered.
//
// A message's text is no part of the listing's structure: the listing is cut only at its
// header lines, and each listed message is read again by its storage index ("AT+CMGR"), whose
// reply names the sender in its first line, before it is taken in or deleted. A message whose
// text holds a listing header is refused (in text mode such a text could pass for another
// message), and an entry the modem does not hold as listed is left alone; both are reported.

#include "vekGSMModemComm.h"
#include "vekRegisteredPhoneList.h"
#include "vekSMSMessageCO.h"
#include "vekThreadEvent.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class vekSMSMessageParserBase;
class vekStringArray;
class vekThreadSimple;

class vekSMSMGR : public vekGSMModemComm
{
public:
    // What became of a message given to the modem.
    enum class SendResult
    {
        Sent,     // the modem took it
        Refused,  // it cannot be sent, or the modem answered an error
        NoModem,  // no modem took part to the end: none there, or it went away or fell silent
    };
    // Milliseconds the modem may take to confirm a message after its text.
    static constexpr int CONFIRM_LIMIT = 60000;

    // Starts the worker thread when the interval (milliseconds between cycles) is not 0.
    explicit vekSMSMGR(int interval);
    // Stops the worker thread (after its current cycle) and waits for it.
    ~vekSMSMGR();
    // Stops the worker thread (after its current cycle) and waits for it; the queues and the
    // reports stay, for an owner that takes the last reports before it destroys the manager.
    void Stop();
    // Stops and destroys the manager; the way an owner ends one.
    static void Delete(vekSMSMGR* manager);

    // Installs the parser; the manager owns it and deletes one installed earlier.
    void SetParser(vekSMSMessageParserBase* parser);
    // When set, a parser's complaint goes back to the sender.
    void SetReplyOnError(bool reply) { m_replyOnError = reply; }
    // Appends a copy to the outgoing queue; false, with nothing queued and the reason
    // recorded with the error manager, for a message that cannot be sent (see IsSendable).
    bool QueueMessage(const vekSMSMessage& message);
    int GetOutgoingCount() const { return m_outgoing.GetCount(); }
    int GetIncomingCount() const { return m_incoming.GetCount(); }
    void RequestCheck(bool check) { m_checkRequested = check; }
    bool IsCheckRequested() const { return m_checkRequested; }
    bool IsRunning() const { return m_running; }

    // A number ("+" and digits, or digits) and a text of 1 to 160 characters without Ctrl-Z
    // or Esc, every character in the GSM 7-bit alphabet (vekGSMAlphabet).
    static bool IsSendable(const vekSMSMessage& message);
    // Why the message cannot be sent, naming the character that cannot go; empty when it can.
    static vekString WhyNotSendable(const vekSMSMessage& message);
    // Sends one message in text mode; true when the modem confirmed it.
    bool SendMessage(const vekSMSMessage& message);
    SendResult Send(const vekSMSMessage& message);
    // Lists the modem's unread messages and fetches them; answers whether there were any.
    bool CheckNewMessages();
    // Lists the unread messages (which marks them read in the modem) into the listing; false
    // without a modem, a complete reply, or any message.
    bool ReadUnreadMessages();
    // One message of a listing: the entry as the parser reads it ("+CMGL: " cut off, line
    // breaks removed) and whether its text itself holds "+CMGL: ".
    struct ListingEntry
    {
        vekString entry;
        bool headerInText = false;
        // Read again by its index: the header lines its text holds at a line's start, each of
        // which the listing was cut at as if it began a message.
        int headerLines = 0;
    };
    // Cuts a listing at its header lines (a line that begins with "+CMGL: " after the modem's
    // line end "\r\n", or at the start), never inside a text.
    static std::vector<ListingEntry> CutListing(const vekString& listing);
    // The listing's entries (see CutListing); answers their count.
    int SplitMessageList(vekStringArray& entries) const;
    // With a parser: each entry that parses joins the incoming queue; every entry is deleted
    // from the modem.
    void FetchMessages();
    // Has the parser read and validate the message; a registered sender's valid command is
    // acted on, and a complaint goes back to it when replies are on.
    void ProcessMessage(vekSMSMessage& message);
    // Sends the first queued message; it stays queued when no modem took part to the end.
    void SendNextMessage();
    void ProcessNextMessage();
    // Deletes the message at the modem's index; true when the modem answered OK.
    bool DeleteMessage(int index);
    // Deletes every message the modem holds.
    void DeleteAllMessages();
    // The modem's own number (from "AT+CNUM") into the text; true when the text is longer
    // than 10 characters.
    bool GetOwnNumber(vekString& number);
    vekRegisteredPhoneList& GetPhoneList() { return m_phoneList; }
    const vekRegisteredPhoneList& GetPhoneList() const { return m_phoneList; }
    // The reports on the modem and the messages read since the last call (a device that is no
    // modem, a message refused or left alone), oldest first; the owner logs them. Any thread.
    std::vector<vekString> TakeReports();

protected:
    void Report(const vekString& text) override;

private:
    // Reports the message at the modem's index refused for a zero byte in its entry.
    void ReportZeroByte(int index);

    vekString m_listing;
    std::vector<int> m_pending; // storage indices listed but not yet read back
    bool m_replyOnError = false;
    vekSMSMessageCO m_incoming;
    vekSMSMessageCO m_outgoing;
    std::unique_ptr<vekSMSMessageParserBase> m_parser;
    vekRegisteredPhoneList m_phoneList;
    std::unique_ptr<vekThreadSimple> m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_checkRequested{false};
    int m_interval;
    vekThreadEvent m_wake; // ends the worker's pause when the manager stops
    std::mutex m_reportLock;
    std::vector<vekString> m_reports;

    static int32_t ThreadProc(void* manager);
    void RunCycles();
    // Sends the command and reads its reply into an emptied text, the echoed command removed,
    // waiting for the modem's final result code at most RESPONSE_LIMIT ms (a long listing may
    // begin late); false when nothing came back.
    bool Exchange(const vekString& command, vekString& reply);
    // The reply whose last line is OK, without that line; false when it is not. A text may
    // hold a line "OK" of its own: only the last line ends the reply.
    static bool TakeListing(vekString& reply);
    // What a read of one stored message gave.
    enum class StoredRead
    {
        Read,   // the entry holds the message
        Absent, // the modem holds no message at the index ("+CMS ERROR: 321")
        Failed, // no answer, the line went away, or another error: the message may be there
    };
    // Reads the message at the storage index ("AT+CMGR") into an entry as the parser reads a
    // listing's.
    StoredRead ReadStoredEntry(int index, ListingEntry& stored);
    // Takes in the messages whose read failed at an earlier check, read by their index alone:
    // the modem has marked them read, so no listing would show them again.
    void FetchPendingMessages();
    // Waits for the modem's verdict on a text it took; `seen` holds what came so far.
    SendResult AwaitConfirmation(vekString seen, const vekString& text);
};
