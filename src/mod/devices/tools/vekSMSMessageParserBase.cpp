/*
 * Turns one modem listing entry into a message, then the message's text into a command, then
 * checks that command through an XML file and a schema. ParseListEntry fills the message set
 * beforehand, Parse reads the text it left and stores ID and action, and Validate writes these two
 * out and loads them back. The steps share only m_message and m_errorText, and each answers false
 * when no message is set.
 */
#include "vekSMSMessageParserBase.h"

#include "vekDataPath.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekSMSMessage.h"
#include "vekStringList.h"
#include "vekXMLDataSaver.h"
#include "vekXMLDoc.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
const char kNationalPrefix[] = "+44";
// 3 here: sizeof also counts the terminating zero.
constexpr size_t kPrefixLength = sizeof kNationalPrefix - 1;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Steps over a comma at `at`; false when there is none.
bool Comma(const std::string& text, size_t& at)
{
    if (at >= text.size() || text[at] != ',')
        return false;
    ++at;
    return true;
}

// Reads the quoted field at `at` into `field` and steps past its closing quote; false, with
// nothing read, when no quoted field starts there.
bool QuotedField(const std::string& text, size_t& at, std::string& field)
{
    if (at >= text.size() || text[at] != '"')
        return false;
    const size_t close = text.find('"', at + 1);
    if (close == std::string::npos)
        return false;
    field = text.substr(at + 1, close - at - 1);
    at = close + 1;
    return true;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
} // namespace

vekSMSMessageParserBase::vekSMSMessageParserBase() = default;

vekSMSMessageParserBase::~vekSMSMessageParserBase() = default;

bool vekSMSMessageParserBase::ParseListEntry(const vekString& entry)
{
    if (entry.IsEmpty() || m_message == nullptr)
        return false;
    const std::string text(entry.GetString(), entry.Length());
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    // Stays -1, the value for no index, when the entry does not start with a digit.
    int index = -1;
    if (digits > 0 && !vekString(text.substr(0, digits).c_str()).GetAsInteger(index)) {
        // Line noise, not a storage index the modem could have given.
        m_message->SetIndex(-1);
        vekString report("Skipped a modem listing entry whose index is out of range: ");
        report.Append(text.data(), static_cast<int>(std::min<size_t>(text.size(), 80)));
        vekErrorMGR::Add(report.GetString());
        return false;
    }
    // Stored before the sender is checked, so an entry refused below still tells where the modem
    // keeps it.
    m_message->SetIndex(index);

    // Status and number are the second and third fields, each quoted; only the number field
    // names the sender, whatever the other fields or the text hold.
    size_t at = digits;
    std::string status;
    std::string number;
    if (!Comma(text, at) || !QuotedField(text, at, status) || !Comma(text, at) || !QuotedField(text, at, number))
        return false;
    // At least one digit must follow the prefix: "+44" alone, a number with another country code
    // or a sender given as a name is refused. The message's time stamp and text are then left as
    // they were.
    if (number.size() <= kPrefixLength || number.compare(0, kPrefixLength, kNationalPrefix) != 0
        || !std::all_of(number.begin() + kPrefixLength, number.end(), IsDigit))
        return false;
    // The prefix gives way to a single "0": "+447700900123" becomes "07700900123".
    m_message->SetPhoneNumber(vekString(("0" + number.substr(kPrefixLength)).c_str()));

    // The name field (empty or quoted) and the quoted time stamp; the text follows the stamp.
    std::string name;
    std::string stamp;
    if (Comma(text, at)) {
        // An empty name field is no failure: between two commas nothing is read, `at` stays on the
        // second comma, and the next Comma steps over it to the time stamp.
        QuotedField(text, at, name);
        if (Comma(text, at))
            QuotedField(text, at, stamp);
    }
    m_message->SetTimeStamp(vekString(stamp.c_str()));
    std::string rest = text.substr(at);
    // Upper case makes "#12 start" and "#12 START" the same command. The cast to unsigned char is
    // needed because toupper is undefined for negative character values.
    for (char& c : rest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_message->SetText(vekString(Trimmed(rest).c_str()));
    return true;
}

bool vekSMSMessageParserBase::Parse()
{
    if (m_message == nullptr)
        return false;
    std::string text(m_message->GetText().GetString());
    const size_t hash = text.find('#');
    if (hash == std::string::npos) {
        m_errorText = "Invalid messsage - missing message ID";
    } else {
        size_t end = hash + 1;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        const std::string id = text.substr(hash, end - hash);
        m_message->SetMessageID(vekString(id.c_str()));
        std::string left;
        for (char c : text)
            if (id.find(c) == std::string::npos)
                left += c;
        // For "#12 START NOW" the ID is "#12" and the loop leaves " START NOW"; once the leading
        // space is gone, the action is the word up to the next space, "START".
        left.erase(0, left.find_first_not_of(' ') == std::string::npos ? left.size() : left.find_first_not_of(' '));
        if (left.empty())
            m_errorText = "Invalid messsage - missing action";
        else
            m_message->SetAction(vekString(left.substr(0, left.find(' ')).c_str()));
    }
    // Judged by what the message holds, not by the error text, so its ID and action must be empty
    // before the call.
    return !m_message->GetMessageID().IsEmpty() && !m_message->GetAction().IsEmpty();
}

bool vekSMSMessageParserBase::Validate()
{
    if (m_message == nullptr)
        return false;
    vekString fileName;
    // For the ID "#12" the file is "Sms#12.xml" in the temporary folder; a later command with the
    // same ID uses the same file name.
    fileName.Format("%sSms%s.xml", GetTempDirectory().GetString(), m_message->GetMessageID().GetString());
    WriteMessageFile(fileName.GetString());
    vekString schema;
    schema.Format("%sSmsValidationSchema.xsd", vekDataPath("Data/xsd/", vekDATAPATH_INSTALL).GetString());
    vekXMLDoc document;
    if (!document.Load(fileName.GetString()))
        return false;
    const bool valid = document.Validate(schema.GetString());
    if (!valid)
        m_errorText = "Invalid messsage - check message ID and response";
    return valid;
}

void vekSMSMessageParserBase::OnValidMessage(vekSMSMGR* /*manager*/)
{
}

void vekSMSMessageParserBase::WriteMessageFile(const char* fileName)
{
    if (m_message == nullptr)
        return;
    vekXMLDataSaver saver(fileName, "SMS");
    saver.BeginSection("Message");
    saver.WriteString("MsgID", m_message->GetMessageID());
    saver.WriteString("Action", m_message->GetAction());
    saver.EndSection();
}

void vekSMSMessageParserBase::Reset()
{
    // Parse and Validate set the error text but do not clear it on success, so without this an old
    // complaint would still stand for the next message.
    m_errorText.Reset();
    m_message = nullptr;
}

int vekSMSMessageParserBase::CleanText(const vekString& text, vekStringList& list)
{
    if (text.IsEmpty())
        return list.GetCount();
    static const std::string kKept = "#.,!?():'%/-";
    std::string clean;
    // "A&B #1" becomes "AB #1": letters, digits and spaces are not punctuation and stay.
    for (const char* c = text.GetString(); *c != 0; ++c)
        if (!std::ispunct(static_cast<unsigned char>(*c)) || kKept.find(*c) != std::string::npos)
            clean += *c;
    // Cut after the filter, so dropped characters do not count towards the limit.
    if (clean.size() > static_cast<size_t>(vekSMSMessage::MAX_TEXT))
        clean.resize(vekSMSMessage::MAX_TEXT);
    list.Add(vekString(clean.c_str()));
    return list.GetCount();
}
