#pragma once
// One SMS message, held by value: the peer's phone number (incoming numbers in national
// form, "0" and the digits after "+44"), the command it carries (a message ID "#" and digits,
// and an action word), the modem's storage index (-1 for none), the service-centre time
// stamp as the modem lists it, the text, and further lines that nothing fills.

#include "vekString.h"
#include "vekStringArray.h"

class vekSMSMessage
{
public:
    // The most characters one text-mode SMS carries; a longer text is never sent, and never
    // cut to fit.
    static constexpr int MAX_TEXT = 160;

    vekSMSMessage() = default;

    void SetPhoneNumber(const vekString& number) { m_phoneNumber = number; }
    const vekString& GetPhoneNumber() const { return m_phoneNumber; }
    void SetMessageID(const vekString& id) { m_messageID = id; }
    const vekString& GetMessageID() const { return m_messageID; }
    void SetAction(const vekString& action) { m_action = action; }
    const vekString& GetAction() const { return m_action; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetTimeStamp(const vekString& stamp) { m_timeStamp = stamp; }
    const vekString& GetTimeStamp() const { return m_timeStamp; }
    void SetText(const vekString& text) { m_text = text; }
    const vekString& GetText() const { return m_text; }
    void AddLine(const vekString& line) { m_lines.Add(line); }
    const vekStringArray& GetLines() const { return m_lines; }

private:
    vekString m_phoneNumber;
    vekString m_messageID;
    vekString m_action;
    int m_index = -1;
    vekString m_timeStamp;
    vekString m_text;
    vekStringArray m_lines;
};
