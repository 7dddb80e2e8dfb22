/*
 * Parses an INI text into lines and edits it by building a whole new text from them. m_text owns
 * the bytes and the views in m_lines point into it, so a change of m_text must be followed by
 * Split before a line is used. Queries walk m_lines from the top, tracking whether the last header
 * matched; keys before the first header therefore belong to no section. SetValue and SetSection
 * check their input, write kept and new lines to a separate string and hand it to Replace, which
 * stores and splits it.
 */
#include "vekIniText.h"

#include <cstdint>
#include <strings.h>

namespace
{
constexpr std::string_view BLANKS = " \t";

// A UTF-8 byte-order mark some editors put at the start of a file.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

void AppendLine(std::string& out, std::string_view line, std::string_view lineEnd)
{
    out.append(line);
    out.append(lineEnd);
}

std::string Header(std::string_view section)
{
    std::string header("[");
    header += section;
    header += ']';
    return header;
}
} // namespace

vekIniText::vekIniText(std::string text)
    : m_text(std::move(text))
{
    Split();
}

// Copied lines would hold views into the other object's text, so the copy splits its own. Moving
// an object ends up here too, as the class declares no move operations.
vekIniText::vekIniText(const vekIniText& other)
    : m_text(other.m_text)
{
    Split();
}

vekIniText& vekIniText::operator=(const vekIniText& other)
{
    if (this != &other)
    {
        m_text = other.m_text;
        Split();
    }
    return *this;
}

std::string_view vekIniText::Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    // A non-blank was found above, so this search succeeds. " ab" followed by a tab gives first 1,
    // last 2 and length 2.
    const size_t last = text.find_last_not_of(BLANKS);
    return text.substr(first, last - first + 1);
}

bool vekIniText::SameName(std::string_view a, std::string_view b)
{
    // An empty view may hold a null pointer, which strncasecmp must not see.
    return a.size() == b.size() && (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}

bool vekIniText::HoldsSecret() const
{
    constexpr std::string_view WORD = "password";
    for (const Line& line : m_lines)
    {
        if (line.kind != Kind::Key || line.value.empty() || line.name.size() < WORD.size())
            continue;
        // Tries each place where the word still fits, so it may stand anywhere in the name:
        // "DbPassword" has 10 characters, at runs from 0 to 2 and matches at 2.
        for (size_t at = 0; at + WORD.size() <= line.name.size(); ++at)
            if (strncasecmp(line.name.data() + at, WORD.data(), WORD.size()) == 0)
                return true;
    }
    return false;
}

bool vekIniText::IsStorableValue(std::string_view value)
{
    // A "\r" inside the value may stay; only one at the end would be read as part of the line end.
    return value.find('\n') == std::string_view::npos && Trim(value).size() == value.size() &&
           (value.empty() || value.back() != '\r');
}

bool vekIniText::IsValidName(std::string_view name, bool section)
{
    if (section)
        return name.find_first_of("]\r\n") == std::string_view::npos;
    // The test for an empty name comes first, as name[0] needs a character. A key starting with
    // "[" would read back as a header, one starting with ";" or "#" as a comment.
    return !name.empty() && name.find_first_of("=\r\n") == std::string_view::npos && name[0] != '[' && name[0] != ';' &&
           name[0] != '#';
}

// The result holds views into the argument, so that must be part of m_text. A line that is neither
// header nor key keeps Kind::Other and is written back from its text alone.
vekIniText::Line vekIniText::ParseLine(std::string_view text)
{
    Line line;
    line.text = text;
    const std::string_view body = Trim(text);
    if (body.empty() || body[0] == ';' || body[0] == '#')
        return line;
    if (body[0] == '[')
    {
        // A header without "]" names the rest of its line.
        const size_t close = body.find(']');
        line.kind = Kind::Section;
        // For "[a] x" close is 2, so one character is taken and the name is "a"; what follows the
        // "]" is ignored.
        line.name = Trim(body.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" gives the name "a"
    // and the value "b=c".
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.name = Trim(body.substr(0, equals));
    // A line such as "=x" has no name and stays Kind::Other, because the kind is set only after
    // this test.
    if (line.name.empty())
        return line;
    line.kind = Kind::Key;
    line.value = Trim(body.substr(equals + 1));
    return line;
}

// Rebuilds all that is derived from m_text. For "a=1\r\nb=2" the first line has end 4, stop 3 and
// next 5, giving the text "a=1" and the end "\r\n"; the second runs to the end of the text and has
// an empty end.
void vekIniText::Split()
{
    m_lines.clear();
    m_lineEnd = "\n";
    const std::string_view all(m_text);
    m_hasMark = all.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK;
    size_t start = m_hasMark ? BYTE_ORDER_MARK.size() : 0;
    while (start < all.size())
    {
        size_t end = all.find('\n', start);
        const size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (end == std::string_view::npos)
            end = all.size();
        size_t stop = end;
        if (stop > start && all[stop - 1] == '\r')
        {
            --stop;
            // The line is stored further down, so the list is empty only while the first line is
            // read; later lines do not alter m_lineEnd.
            if (m_lines.empty())
                m_lineEnd = "\r\n";
        }
        m_lines.push_back(ParseLine(all.substr(start, stop - start)));
        m_lines.back().end = all.substr(stop, next - stop);
        start = next;
    }
}

const char* vekIniText::EndOf(const Line& line) const
{
    if (line.end == "\r\n")
        return "\r\n";
    if (line.end == "\n")
        return "\n";
    if (line.end == "\r")
        return "\r\n"; // a last line ending in "\r": the "\r" reads as part of a line end again
    // The last line had no line end. It gets one here so that a line written after it does not run
    // on from it.
    return m_lineEnd;
}

void vekIniText::Replace(std::string text)
{
    // Unchanged, also when only the line end a last line lacked would be added.
    if (text == m_text)
        return;
    // For example, "[a]\nx=1" rebuilt as "[a]\nx=1\n" differs only by the added "\n", and the old
    // text is kept.
    if (!m_text.empty() && m_text.back() != '\n' && text.size() > m_text.size() && text.compare(0, m_text.size(), m_text) == 0)
    {
        const std::string_view added = std::string_view(text).substr(m_text.size());
        if (added == "\n" || added == "\r\n")
            return;
    }
    m_text = std::move(text);
    Split();
}

bool vekIniText::HasSection(std::string_view section) const
{
    const std::string_view name = Trim(section);
    for (const Line& line : m_lines)
    {
        if (line.kind == Kind::Section && SameName(line.name, name))
            return true;
    }
    return false;
}

bool vekIniText::GetValue(std::string_view section, std::string_view key, std::string& value) const
{
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    bool inSection = false;
    for (const Line& line : m_lines)
    {
        if (line.kind == Kind::Section)
            inSection = SameName(line.name, sectionName);
        else if (inSection && line.kind == Kind::Key && SameName(line.name, keyName))
        {
            value.assign(line.value);
            return true;
        }
    }
    return false;
}

bool vekIniText::GetSectionLines(std::string_view section, std::vector<std::string>& lines) const
{
    const std::string_view name = Trim(section);
    // Tells an absent section, which answers false, from one without keys, which answers true and
    // appends nothing.
    if (!HasSection(name))
        return false;
    bool inSection = false;
    for (const Line& line : m_lines)
    {
        if (line.kind == Kind::Section)
            inSection = SameName(line.name, name);
        else if (inSection && line.kind == Kind::Key)
        {
            std::string item(line.name);
            item += '=';
            item += line.value;
            lines.push_back(std::move(item));
        }
    }
    return true;
}

// One pass over the lines finds where to replace, insert or drop; a second writes the new text.
// Until the second starts nothing is written, so the early returns leave the object as it was.
bool vekIniText::SetValue(std::string_view section, std::string_view key, const char* value)
{
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    if (!IsValidName(sectionName, true) || !IsValidName(keyName, false))
        return false;
    constexpr size_t NONE = SIZE_MAX;
    size_t replaceAt = NONE;
    size_t insertAfter = NONE;
    std::vector<bool> drop(m_lines.size(), false);
    bool dropped = false;
    bool inSection = false;
    bool inFirstBlock = false;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section)
        {
            inSection = SameName(line.name, sectionName);
            // insertAfter is unset only until the first matching header, so a later block of the
            // same section never takes the new key.
            inFirstBlock = inSection && insertAfter == NONE;
            if (inFirstBlock)
                insertAfter = i;
            continue;
        }
        if (!inSection || line.kind != Kind::Key)
            continue;
        // Moves on with each key of the first block, whatever its name. With "[a]", "x=1", ";
        // note" it ends at the "x=1" line, and a new key lands before the note.
        if (inFirstBlock)
            insertAfter = i;
        if (!SameName(line.name, keyName))
            continue;
        // Only the first match is replaced, the one GetValue reads; later duplicates stay.
        // Deleting marks every match, since a duplicate left over would become the key's value.
        if (value != nullptr && replaceAt == NONE)
            replaceAt = i;
        else if (value == nullptr)
            drop[i] = dropped = true;
    }
    if (value == nullptr && !dropped)
        return true; // no such key
    // A value read may end in "\r" (before blanks); given back as read, nothing changes.
    const std::string_view given(value ? value : "");
    if (replaceAt != NONE && m_lines[replaceAt].value == given)
        return true; // the same value: the line stays as it is written
    if (value != nullptr && !IsStorableValue(given))
        return false;

    // A replaced key keeps the spelling it has in the text, but blanks around "=" go: setting
    // "NAME" to 2 turns "Name = 1" into "Name=2".
    std::string newLine(replaceAt != NONE ? m_lines[replaceAt].name : keyName);
    newLine += '=';
    newLine += given;
    std::string out;
    out.reserve(m_text.size() + newLine.size() + 16);
    if (m_hasMark)
        out.append(BYTE_ORDER_MARK);
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        if (drop[i])
            continue;
        // With nothing to replace, replaceAt is SIZE_MAX, which no line index reaches, so the line
        // is copied as it is.
        AppendLine(out, i == replaceAt ? std::string_view(newLine) : m_lines[i].text, EndOf(m_lines[i]));
        if (value != nullptr && replaceAt == NONE && i == insertAfter)
            AppendLine(out, newLine, m_lineEnd);
    }
    // No header matched, so the section is opened at the end of the text with the key as its first
    // line.
    if (value != nullptr && replaceAt == NONE && insertAfter == NONE)
    {
        AppendLine(out, Header(sectionName), m_lineEnd);
        AppendLine(out, newLine, m_lineEnd);
    }
    Replace(std::move(out));
    return true;
}

bool vekIniText::SetSection(std::string_view section, const std::vector<std::string>* lines)
{
    const std::string_view sectionName = Trim(section);
    if (!IsValidName(sectionName, true))
        return false;
    // All items are checked before any output is built, so one bad item rejects the whole call.
    if (lines)
        for (const std::string& item : *lines)
            if (!IsStorableValue(item))
                return false;
    std::string out;
    out.reserve(m_text.size() + 64);
    if (m_hasMark)
        out.append(BYTE_ORDER_MARK);
    bool inSection = false;
    bool written = false;
    bool found = false;
    auto writeBlock = [&]() {
        if (!lines)
            return;
        AppendLine(out, Header(sectionName), m_lineEnd);
        for (const std::string& item : *lines)
            AppendLine(out, item, m_lineEnd);
    };
    for (const Line& line : m_lines)
    {
        if (line.kind == Kind::Section)
        {
            inSection = SameName(line.name, sectionName);
            if (inSection)
            {
                // The old header is skipped here, and the lines below it, comments included, are
                // left out until a header of another name. The new block is written at the first
                // match only; further blocks just vanish.
                found = true;
                if (!written)
                    writeBlock();
                written = true;
                continue;
            }
        }
        if (!inSection)
            AppendLine(out, line.text, EndOf(line));
    }
    if (!found && !lines)
        return true; // nothing to delete
    if (!written)
        writeBlock();
    Replace(std::move(out));
    return true;
}
