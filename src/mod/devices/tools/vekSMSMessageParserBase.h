#pragma once
// Reads a received SMS as a command and checks it. An entry of the modem's message listing
// becomes a message (index, sender, time stamp, text); its text gives a message ID ("#" and
// digits) and an action word ("#12 START"); the command is written as a small XML file in
// the temporary folder and checked against the schema SmsValidationSchema.xsd of the data
// folder Data/xsd/. What a valid command does is for a derived parser (OnValidMessage).
// One message at a time: SetMessage, then the steps, then Reset.

#include "vekString.h"

class vekSMSMessage;
class vekSMSMGR;
class vekStringList;

class vekSMSMessageParserBase
{
public:
    vekSMSMessageParserBase();
    virtual ~vekSMSMessageParserBase();

    // Reads the message's text for its ID and action. False, with a complaint in the error
    // text, when either is missing.
    virtual bool Parse();
    // Writes the command file and validates it against the schema; an invalid command sets
    // the error text. A file that cannot be written or read back fails without one.
    virtual bool Validate();
    // Called for a command that parsed and validated; nothing here.
    virtual void OnValidMessage(vekSMSMGR* manager);

    // The message the next calls work on; not owned.
    void SetMessage(vekSMSMessage* message) { m_message = message; }
    vekSMSMessage* GetMessage() const { return m_message; }
    // Fills the current message from one listing entry: index, status, number, name, time
    // stamp and text, the line breaks removed ("3,"REC UNREAD","+447700900123",,"08/01/01,
    // 12:00:00+00"#12 START"). The sender is the number field (the third, quoted) alone, in
    // national form. The index is stored whenever the entry starts with one; false for an
    // empty entry, one without quoted status and number fields, or one whose number is not
    // "+44" and digits. An index beyond the int range is line noise: the index is -1, the
    // entry is reported to the error manager and the answer is false.
    bool ParseListEntry(const vekString& entry);
    // Writes the current message's ID and action as an XML file (root "SMS", one "Message").
    void WriteMessageFile(const char* fileName);
    const vekString& GetErrorText() const { return m_errorText; }
    // Empties the error text and forgets the current message.
    void Reset();

    // The text without punctuation other than "#.,!?():'%/-", cut to 160 characters, added
    // to the list; nothing for an empty text. Answers the list's count.
    static int CleanText(const vekString& text, vekStringList& list);

private:
    vekString m_errorText;
    vekSMSMessage* m_message = nullptr;
};
