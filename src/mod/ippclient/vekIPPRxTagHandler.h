#pragma once
// One received I++ response line, parsed at construction: tag (the first five
// characters), kind (from the status character at index 6), and the payload from index 8
// as data (data and event lines) or error text (error lines of a command). An error line is
// read with any blanks before its tag, around its "!" and after it.

#include "vekString.h"

#include <cstdint>

// Response kinds and entry states share one numbering.
enum vekIPPRxKind
{
    VEK_IPP_NONE = 0,     // no recognised status character
    VEK_IPP_SENT = 1,     // entry state only: the command is pending
    VEK_IPP_ACK = 2,      // "&"
    VEK_IPP_DATA = 3,     // "#" of a command
    VEK_IPP_ERROR = 4,    // "!" of a command
    VEK_IPP_EVENT = 5,    // "#" or "!" with the tag "E0000"
    VEK_IPP_COMPLETE = 6  // "%"
};

class vekIPPRxTagHandler
{
public:
    static constexpr const char* NO_TAG_TEXT = "Bad Tag";
    static constexpr const char* EVENT_TAG_TEXT = "E0000";

    // The line as received, without its line end.
    explicit vekIPPRxTagHandler(const vekString& line);

    // Tag texts are equal when equally long and equal ignoring ASCII case.
    static bool SameTag(const vekString& a, const vekString& b);
    // "%05d" of a command's tag number, "E%04d" of an event command's.
    static vekString MakeTagText(int number, bool event);

    const vekString& GetLine() const { return m_line; }
    const vekString& GetTag() const { return m_tag; }
    int GetKind() const { return m_kind; }
    const vekString& GetData() const { return m_data; }
    const vekString& GetError() const { return m_error; }
    // An "!" line that is the server's own error (see vekIppRxError::IsServerErrorLine): its
    // tag reads "E0000" and its payload is the event's data.
    bool IsErrorEvent() const { return m_errorEvent; }
    // An error line under a tag no open command has is the server's own error all the same:
    // it becomes one, its tag "E0000" and its error text the event's data.
    void TakeAsServerError();

private:
    vekString m_line;
    vekString m_tag;
    int32_t m_kind = VEK_IPP_NONE;
    vekString m_data;
    vekString m_error;
    bool m_errorEvent = false;
};
