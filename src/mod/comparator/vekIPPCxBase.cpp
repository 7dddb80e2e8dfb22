#include "vekIPPCxBase.h"

#include "vekError.h"
#include "vekIPPNumber.h"
#include "vekIppRxError.h"
#include "vekLexicalAnalyser.h"
#include "vekOutputHDLRBase.h"
#include "vekToken.h"

#include <algorithm>

namespace
{
vekString WithoutLineEnds(const vekString& line)
{
    vekString text(line);
    text.RemoveTrailingChars('\n');
    text.RemoveTrailingChars('\r');
    return text;
}

// The length of the well-formed UTF-8 character beyond ASCII at text (of length left), C1
// controls excluded; 0 when there is none.
int CharacterBeyondASCII(const unsigned char* text, int left)
{
    const unsigned char first = text[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF)
    {
        length = 2;
        low = first == 0xC2 ? 0xA0 : 0x80;
    }
    else if (first >= 0xE0 && first <= 0xEF)
    {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    }
    else if (first >= 0xF0 && first <= 0xF4)
    {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || left < length || text[1] < low || text[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
    {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    }
    return length;
}

// Printable ASCII and whole UTF-8 characters: an error reply's texts may be in any language.
// A tab outside the quoted texts is a blank like a space, as every road reads the form.
bool IsWellFormedText(const vekString& payload)
{
    const auto* text = reinterpret_cast<const unsigned char*>(payload.GetString());
    const int length = payload.Length();
    bool quoted = false;
    for (int at = 0; at < length;)
    {
        if ((text[at] >= ' ' && text[at] <= '~') || (text[at] == '\t' && !quoted))
        {
            if (text[at] == '"')
                quoted = !quoted;
            ++at;
            continue;
        }
        const int character = CharacterBeyondASCII(text + at, length - at);
        if (character == 0)
            return false;
        at += character;
    }
    return true;
}
} // namespace

vekIPPCxBase::vekIPPCxBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : m_tag(tag), m_arguments(arguments != nullptr ? arguments : ""), m_outputHandler(outputHandler)
{
}

vekIPPCxBase::~vekIPPCxBase() = default;

vekString vekIPPCxBase::GetTagText() const
{
    vekString text;
    text.AppendInt(m_tag);
    return text;
}

vekCMPAnswer vekIPPCxBase::OnResponse(const vekString& line)
{
    switch (line.GetAt(0))
    {
    case '&':
        return OnAcknowledge();
    case '%':
        return OnComplete();
    case '!':
        return OnError(WithoutLineEnds(line));
    default: return vekCMPAnswer::NotMine;
    }
}

vekCMPAnswer vekIPPCxBase::OnAcknowledge()
{
    SetState(STATE_ACKNOWLEDGED);
    return vekCMPAnswer::Followed;
}

vekCMPAnswer vekIPPCxBase::OnComplete()
{
    m_state = STATE_COMPLETE; // a failed command stays failed
    return vekCMPAnswer::Followed;
}

vekCMPAnswer vekIPPCxBase::OnError(const vekString& line)
{
    // The I++ error form as every road reads it: a warning (severity 1) or less changes
    // nothing; a higher severity, one that cannot be read, or a reply that is not well formed
    // (a control character, a byte that is no part of a UTF-8 character) fails the command.
    const vekString payload(line.Length() > 1 ? line.GetString() + 1 : "");
    if (!IsWellFormedText(payload))
    {
        m_answerFault = "the server's error line for it is not well formed";
        SetState(STATE_ERROR);
    }
    else if (vekIppRxError(payload).GetLevel() > 1)
        SetState(STATE_ERROR);
    return vekCMPAnswer::Followed;
}

void vekIPPCxBase::SetState(int state)
{
    m_state = state;
    m_failed = state == STATE_ERROR;
}

bool vekIPPCxBase::IsValidTransition(int to) const
{
    if (to < STATE_INITIALISED || to > STATE_ERROR)
        return false;
    switch (m_state)
    {
    case STATE_HAS_RESPONSE:
        return to >= STATE_HAS_RESPONSE;
    case STATE_ERROR:
        return to == STATE_ERROR || to == STATE_COMPLETE;
    default:
        return to > m_state;
    }
}

void vekIPPCxBase::ReportError(const vekError& error)
{
    if (!error.IsError())
        return;
    if (m_outputHandler != nullptr)
        m_outputHandler->WriteError(GetTagText(), error);
    SetState(STATE_ERROR);
}

void vekIPPCxBase::ReportError(int code, const vekString& hint)
{
    ReportError(vekError(code, hint));
}

void vekIPPCxBase::ReportUnmatchedArguments()
{
    const vekStringArray unmatched(m_unmatched);
    m_unmatched.RemoveAll();
    for (int i = 0; i < unmatched.GetCount(); ++i)
    {
        vekString hint;
        hint.Format("%s is not a valid Arg", unmatched[i]->GetString());
        ReportError(ERROR_ARGUMENT_NOT_VALID, hint);
    }
}

bool vekIPPCxBase::Analyse(vekLexicalAnalyser& analyser, const char* syntaxHint)
{
    if (analyser.Analyse(m_arguments) == vekLexicalAnalyser::RESULT_OK)
        return true;
    ReportError(ERROR_ARGUMENTS, syntaxHint);
    return false;
}

vekString vekIPPCxBase::GetValue(const vekToken& token, int n)
{
    const vekStringArray& keys = token.GetKeys();
    return n >= 0 && n < keys.GetCount() ? *keys[n] : vekString();
}

int vekIPPCxBase::GetNumbers(const vekToken& token, double* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = 0.0;
    const vekString& text = token.GetText();
    const int open = text.FindChar('(');
    const int close = text.FindChar(')', true);
    if (open < 0 || close <= open + 1)
        return 0;
    const char* data = text.GetString();
    int written = 0;
    int start = open + 1;
    for (int at = start; at <= close && written < count; ++at)
    {
        if (at < close && data[at] != ',')
            continue;
        double value = 0.0;
        vekIPPNumber::Read(data + start, data + at, value); // 0 when it is no number
        values[written++] = value;
        start = at + 1;
    }
    return written;
}
