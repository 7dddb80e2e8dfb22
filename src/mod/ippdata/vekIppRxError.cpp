#include "vekIppRxError.h"

#include "vekPattern.h"

namespace
{
// Which field each register of a form fills; 0 for none.
enum Field
{
    NONE,
    IPP,
    MACHINE,
    TEXT,
    DESCRIPTION,
    LEVEL
};

struct Form
{
    const char* pattern;
    Field registers[5];
};

// "[ \t]*" is any run of blanks, "[ \t]+" one at least.
const Form FORMS[] = {
    {R"p(^\([0-9]+\):[ \t]+\[\([0-9]+\)\][ \t]+\(.*\))p", {IPP, MACHINE, TEXT, NONE, NONE}},
    {R"p(^\([0-9]+\):[ \t]+\(.*\))p", {IPP, TEXT, NONE, NONE, NONE}},
    {R"p(^Error([ \t]*\([0-9]+\)[ \t]*,[ \t]*\([0-9]+\)[ \t]*,[ \t]*"\[\([0-9]+\)\][ \t]+\(.*\)"[ \t]*,[ \t]*"\(.*\)"[ \t]*)$)p",
     {LEVEL, IPP, MACHINE, TEXT, DESCRIPTION}},
    {R"p(^Error([ \t]*\([0-9]+\)[ \t]*,[ \t]*\([0-9]+\)[ \t]*,[ \t]*"\(.*\)"[ \t]*,[ \t]*"\(.*\)"[ \t]*)$)p",
     {LEVEL, IPP, TEXT, DESCRIPTION, NONE}},
    {R"p(^Error([ \t]*\([0-9]+\)[ \t]*,[ \t]*\([0-9]+\)[ \t]*,[ \t]*"\[\([0-9]+\)\][ \t]+\(.*\)"[ \t]*)$)p",
     {LEVEL, IPP, MACHINE, TEXT, NONE}},
    {R"p(^Error([ \t]*\([0-9]+\)[ \t]*,[ \t]*\([0-9]+\)[ \t]*,[ \t]*"\(.*\)"[ \t]*)$)p",
     {LEVEL, IPP, TEXT, NONE, NONE}},
};
constexpr int FORM_COUNT = static_cast<int>(sizeof FORMS / sizeof FORMS[0]);

// The forms compiled once per thread: a pattern's registers belong to its last match.
vekPattern& GetForm(int index)
{
    thread_local vekPattern patterns[FORM_COUNT];
    vekPattern& pattern = patterns[index];
    if (!pattern.IsSet())
        pattern.SetPattern(FORMS[index].pattern);
    return pattern;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A blank inside a line: a space or a tab.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Exactly n bytes, zero bytes too: a zero byte inside a line is a byte that came.
vekString BytesOf(const char* text, int n)
{
    vekString bytes;
    bytes.Assign(text, n);
    return bytes;
}

vekString WithoutBlanksAround(const vekString& payload)
{
    const char* begin = payload.GetString();
    const char* end = begin + payload.Length();
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    return BytesOf(begin, static_cast<int>(end - begin));
}

bool IsDigits(const char* text, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}
} // namespace

vekIppRxError::vekIppRxError() = default;

vekIppRxError::vekIppRxError(const vekString& payload)
{
    Parse(payload);
}

vekIppRxError::~vekIppRxError() = default;

void vekIppRxError::Reset()
{
    m_text.Reset();
    m_description.Reset();
    m_ippError = 0;
    m_machineError = 0;
    m_level = 0;
    m_hasIPPError = false;
    m_hasMachineError = false;
    m_hasDescription = false;
}

void vekIppRxError::Parse(const vekString& payload)
{
    Reset();
    const vekString text = WithoutBlanksAround(payload);
    bool matched = false;
    bool levelRead = false;
    for (int i = 0; i < FORM_COUNT && !matched; ++i)
    {
        vekPattern& pattern = GetForm(i);
        if (!pattern.Match(text))
            continue;
        matched = true;
        for (int r = 0; r < 5; ++r)
        {
            const vekString value = pattern.GetRegister(r + 1);
            switch (FORMS[i].registers[r])
            {
            case IPP:
                m_hasIPPError = value.GetAsInteger(m_ippError);
                break;
            case MACHINE:
                m_hasMachineError = value.GetAsInteger(m_machineError);
                break;
            case TEXT:
                m_text = value;
                break;
            case DESCRIPTION:
                m_description = value;
                m_hasDescription = true;
                break;
            case LEVEL: levelRead = value.GetAsInteger(m_level); break;
            case NONE:
                break;
            }
        }
    }
    if (!m_hasIPPError)
    {
        // An error that cannot be read is still an error, never a normal completion.
        m_ippError = UNRECOGNISED_ERROR;
        m_hasIPPError = true;
        if (!matched)
            m_text = payload;
    }
    // An error whose severity cannot be read (a form without one, or no form) stops what it
    // belongs to.
    if (!levelRead)
        m_level = UNREADABLE_LEVEL;
}

bool vekIppRxError::ReadLineParts(const char* line, int length, LineParts& parts)
{
    if (line == nullptr)
        return false;
    int at = 0;
    while (at < length && IsSpace(line[at]))
        ++at;
    parts.tag = at;
    if (at < length && line[at] == '!')
    {
        // No tag: no I++ tag starts with "!".
        parts.tag = LineParts::NO_TAG;
        parts.status = at++;
        while (at < length && IsSpace(line[at]))
            ++at;
        parts.payload = at;
        return true;
    }
    if (length - at < 6)
        return false;
    for (int end = at + 5; at < end; ++at)
    {
        if (IsSpace(line[at]))
            return false;
    }
    while (at < length && IsSpace(line[at]))
        ++at;
    if (at == length)
        return false;
    parts.status = at++;
    while (at < length && IsSpace(line[at]))
        ++at;
    parts.payload = at;
    return true;
}

bool vekIppRxError::IsErrorLine(const char* line, int length)
{
    LineParts parts;
    return ReadLineParts(line, length, parts) && line[parts.status] == '!';
}

bool vekIppRxError::IsServerErrorLine(const char* line, int length)
{
    LineParts parts;
    if (!ReadLineParts(line, length, parts) || line[parts.status] != '!')
        return false;
    if (!parts.HasTag())
        return true;
    const char* tag = line + parts.tag;
    if (tag[0] == 'E' && IsDigits(tag + 1, 4))
        return tag[1] == '0' && tag[2] == '0' && tag[3] == '0' && tag[4] == '0';
    // No command and no event command has this tag: the error is the server's.
    return !IsDigits(tag, 5);
}

int32_t vekIppRxError::LevelOfErrorLine(const char* line, int length)
{
    LineParts parts;
    if (!ReadLineParts(line, length, parts) || line[parts.status] != '!')
        return 0;
    return vekIppRxError(BytesOf(line + parts.payload, length - parts.payload)).GetLevel();
}

int32_t vekIppRxError::LevelOfErrorText(const char* text)
{
    if (text == nullptr || text[0] != '!')
        return 0;
    return vekIppRxError(vekString(text + 1)).GetLevel();
}
