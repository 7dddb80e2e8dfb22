#pragma once
// One I++ error payload (the text after "! " of an error line, or a controller's error
// message) taken apart: severity level, I++ error number, the controller's own code in
// square brackets, the text and the standard description. Shared through vekIppRxErrorPTR.
//
// Accepted forms, tried in this order; the first that matches the whole payload fills the
// fields:
//   1  "1000: [4050] X limit active"            I++ number, controller code, text
//   2  "1000: X limit active"                   I++ number, text
//   3  Error(3, 0510, "[5161] text", "desc")    level, number, code, text, description
//   4  Error(3 , 0510, "text", "desc")          level, number, text, description
//   5  Error(3, 0510, "[5161] text")            level, number, code, text
//   6  Error(3 , 0510, "text")                  level, number, text
// A blank is a space or a tab. Blanks are free between the fields: Error(2,1003,"text","desc")
// is form 4, Error(3 , 0510, "[5161] text") form 5. Blanks and line ends around the payload are
// no part of it: "Error(1, ...) " is form 4 too.
// Numbers are read in base 10 ("0510" is 510). The texts are bytes: UTF-8 reads as any other.
//
// A payload is always an error: one that matches none of the forms, or whose I++ number
// cannot be read, has the I++ number UNRECOGNISED_ERROR (HasIPPError true); when no form
// matched, the text is the whole payload. A payload whose level cannot be read (no form, or
// forms 1 and 2, which carry none) has the level UNREADABLE_LEVEL: it stops what it belongs to.

#include "vekIPPUtilsError.h"
#include "vekRefCountedBase.h"
#include "vekString.h"

#include <cstdint>

class vekIppRxError : public vekRefCountedBase
{
public:
    // The I++ data module's code "An Error was encountered but it did not match the Error
    // Format", given as the I++ number of a payload that could not be read. No I++ error
    // number has this value.
    static constexpr int32_t UNRECOGNISED_ERROR = vekIPPUTILS_UNRECOGNISED_ERROR;
    // The level of a payload whose level cannot be read: the highest severity.
    static constexpr int32_t UNREADABLE_LEVEL = 3;

    vekIppRxError();
    explicit vekIppRxError(const vekString& payload);
    ~vekIppRxError() override;

    // Resets, then takes the payload apart.
    void Parse(const vekString& payload);
    // Where the parts of a received line lie (offsets into the line), read with any blanks
    // before the tag, between the tag and its status character, and after that character.
    struct LineParts
    {
        // The tag of an error line that has none: its "!" is the first character that is no blank.
        static constexpr int NO_TAG = -1;
        int tag = 0;     // the tag's five characters, none of them a blank; NO_TAG for none
        int status = 0;  // the first character after the tag that is no blank
        int payload = 0; // the first character after the status that is no blank, or the end
        bool HasTag() const { return tag != NO_TAG; }
    };
    // False when the line holds no five characters for a tag or nothing after them. An error
    // line with no tag at all ("! Error(2, ...)") is read too, its tag NO_TAG: a server error
    // that names no command is never passed over unread.
    static bool ReadLineParts(const char* line, int length, LineParts& parts);
    // Whether a received line (without its line end) is an error line: "!" after its tag.
    static bool IsErrorLine(const char* line, int length);
    // Whether a received line (without its line end) is the server's own error, which belongs
    // to no command: "!" after the tag under the tag "E0000", under five characters that are
    // no I++ tag (a tag is five digits, or "E" and four digits), such as "e0000", or under no
    // tag at all. Every road to the server reads its lines by this.
    static bool IsServerErrorLine(const char* line, int length);
    // The severity of an error line (without its line end), read from its payload: 0 for a
    // line that is no error line; UNREADABLE_LEVEL for one whose severity cannot be read, an
    // empty payload too.
    static int32_t LevelOfErrorLine(const char* line, int length);
    // The severity of an error's text from its "!" on ("! Error(2, ...)" or "!Error(2, ...)"),
    // as a plug-in is given it; 0 for a text that does not start with "!".
    static int32_t LevelOfErrorText(const char* text);
    // Numbers 0, flags false, texts empty.
    void Reset();

    const vekString& GetText() const { return m_text; }
    const vekString& GetDescription() const { return m_description; }
    int32_t GetIPPError() const { return m_ippError; }
    void SetIPPError(int32_t number) { m_ippError = number; }
    int32_t GetMachineError() const { return m_machineError; }
    int32_t GetLevel() const { return m_level; }
    bool HasIPPError() const { return m_hasIPPError; }
    bool HasMachineError() const { return m_hasMachineError; }
    bool HasDescription() const { return m_hasDescription; }
    // True when the payload matched none of the forms or its I++ number could not be read.
    bool IsUnrecognised() const { return m_hasIPPError && m_ippError == UNRECOGNISED_ERROR; }

    // The I++ number and the controller code under the names the client tests use.
    int32_t GetCode() const { return GetIPPError(); }
    int32_t GetExtendedCode() const { return GetMachineError(); }

private:
    vekString m_text;
    vekString m_description;
    int32_t m_ippError = 0;
    int32_t m_machineError = 0;
    int32_t m_level = 0;
    bool m_hasIPPError = false;
    bool m_hasMachineError = false;
    bool m_hasDescription = false;
};
