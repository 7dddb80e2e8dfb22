#pragma once
// An INI text in memory, parsed and edited as a string; vekConfig reads a file into it and
// writes the result back. "[section]" lines open sections, "key=value" lines follow. Section
// and key names match ignoring the case of ASCII letters; blanks around names and values
// are dropped; lines whose first character is ";" or "#" are comments; a header without
// "]" names the rest of its line. A line ends at "\n", a "\r" before it is dropped; lines
// kept keep their own line ends, and the line end of the first line ("\r\n" or "\n") is
// used for lines written. A UTF-8
// byte-order mark at the start is skipped and kept. Edits keep every other byte as it was.

#include <string>
#include <string_view>
#include <vector>

class vekIniText
{
public:
    vekIniText() = default;
    explicit vekIniText(std::string text);
    vekIniText(const vekIniText& other);
    vekIniText& operator=(const vekIniText& other);

    const std::string& GetText() const { return m_text; }

    bool HasSection(std::string_view section) const;
    // The first value of the key in the section (every block of it); false when absent.
    bool GetValue(std::string_view section, std::string_view key, std::string& value) const;
    // Appends the section's "key=value" lines (names and values trimmed); false when the
    // section is absent.
    bool GetSectionLines(std::string_view section, std::vector<std::string>& lines) const;

    // Sets the key to the value (non-null) or deletes it (null). Setting the value a key
    // has changes nothing, so what GetValue gave is written back unchanged. Setting
    // replaces the first occurrence; a new key goes after
    // the last key of the section's first block, a new section to the end. Deleting
    // removes every occurrence. False, nothing changed, for a name that cannot be written
    // (see IsValidName) or a value that would not read back whole (see IsStorableValue).
    bool SetValue(std::string_view section, std::string_view key, const char* value);
    // Replaces every block of the section by one block holding the lines, at the place of
    // the first (or at the end); null lines delete the section. False, nothing changed, for
    // a section name that cannot be written or a line that would not read back whole (see
    // IsStorableValue).
    bool SetSection(std::string_view section, const std::vector<std::string>* lines);

    // A name fit to be written: a section name holds no "]" or line break; a key name is
    // not empty, holds no "=" or line break and does not begin with "[", ";" or "#".
    static bool IsValidName(std::string_view name, bool section);
    // True when a key whose name holds "password" (any case) has a value: such a text is a
    // secret of its user.
    bool HoldsSecret() const;
    // A value that reads back as written: no line feed, no blank at either end, no "\r" at
    // its end (a line's end drops it).
    static bool IsStorableValue(std::string_view value);
    // Without the blanks (spaces, tabs) at both ends.
    static std::string_view Trim(std::string_view text);

private:
    enum class Kind
    {
        Section,
        Key,
        Other
    };
    struct Line
    {
        std::string_view text; // without its line end
        std::string_view end;  // its own line end: "\r\n", "\n", or "" for a last line without one
        Kind kind = Kind::Other;
        std::string_view name;  // section or key name
        std::string_view value; // key value
    };

    std::string m_text;
    std::vector<Line> m_lines;
    const char* m_lineEnd = "\n";
    bool m_hasMark = false;

    void Split();
    // The line end to write after a kept line: its own, or the text's for a last line.
    const char* EndOf(const Line& line) const;
    // Takes the edited text, unless it differs only by the line end a last line lacked.
    void Replace(std::string text);
    static Line ParseLine(std::string_view text);
    static bool SameName(std::string_view a, std::string_view b);
};
