#pragma once
// One I++ command: its command mask, its tag and its arguments; writes the command line
// "<tag> <name>(<arguments>)\r\n". Base of the tagged entry, which follows the command's
// responses.

#include "vekMask.h"
#include "vekString.h"

#include <cstdint>

class vekIPPRxHandler;
class vekIPPRxHandlerCO;

class vekIPPRxCommand
{
public:
    static constexpr const char* NO_TAG_TEXT = "BADTAG";

    // The handler collection is not owned; it may be null.
    vekIPPRxCommand(const vekMask& mask, vekIPPRxHandlerCO* handlers);
    vekIPPRxCommand(const vekMask& mask, vekIPPRxHandlerCO* handlers, const vekString& arguments);
    vekIPPRxCommand(const vekIPPRxCommand&) = delete;
    vekIPPRxCommand& operator=(const vekIPPRxCommand&) = delete;
    virtual ~vekIPPRxCommand();

    // "<tag text> <command name><argument text>\r\n".
    virtual void ToString(vekString& text) const;
    // The tag number only; the tag text is set by the tagged entry.
    virtual void SetTagNumber(int number);
    virtual int GetTagNumber() const;
    virtual void GetArguments(vekString& arguments) const;
    // "()" for empty or blank arguments (blanks, tabs, CR, LF only), else "(<arguments>)".
    virtual vekString GetArgumentText() const;
    virtual void SetHandlerCO(vekIPPRxHandlerCO* handlers);
    // The first handler of the collection whose mask shares a bit with this command's;
    // null without a collection or a match.
    virtual vekIPPRxHandler* FindHandler() const;

    vekIPPRxHandlerCO* GetHandlerCO() const { return m_handlers; }
    void SetState(int state) { m_state = state; }
    int GetState() const { return m_state; }
    const vekMask& GetMask() const { return m_mask; }
    const vekString& GetTagText() const { return m_tagText; }
    // Copies state, mask, tag number, tag text, arguments and handler collection.
    void CopyFrom(const vekIPPRxCommand& other);

protected:
    int32_t m_state = 0;
    vekMask m_mask;
    int32_t m_tagNumber = -1;
    vekString m_tagText;
    vekString m_arguments;
    vekIPPRxHandlerCO* m_handlers;
};
