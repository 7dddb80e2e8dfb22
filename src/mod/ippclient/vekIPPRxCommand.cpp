/*
 * Composes one I++ command line from a mask, a tag text and an argument string. ToString looks the
 * name up from the mask on each call and takes the bracketed part from the virtual
 * GetArgumentText, so a derived class can change the arguments without touching the line format.
 * The handler collection is a borrowed pointer, searched anew by each FindHandler call.
 */
#include "vekIPPRxCommand.h"

#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxUtils.h"

vekIPPRxCommand::vekIPPRxCommand(const vekMask& mask, vekIPPRxHandlerCO* handlers)
    : m_mask(mask)
    , m_tagText(NO_TAG_TEXT)
    , m_handlers(handlers)
{
}

vekIPPRxCommand::vekIPPRxCommand(const vekMask& mask, vekIPPRxHandlerCO* handlers, const vekString& arguments)
    : m_mask(mask)
    , m_tagText(NO_TAG_TEXT)
    , m_arguments(arguments)
    , m_handlers(handlers)
{
}

vekIPPRxCommand::~vekIPPRxCommand() = default;

void vekIPPRxCommand::ToString(vekString& text) const
{
    const vekString name = vekIPPRxUtils::GetCommandName(m_mask, false);
    const vekString arguments = GetArgumentText();
    vekString line(m_tagText);
    line.AppendChar(' ');
    line += name;
    line += arguments;
    line += "\r\n";
    text = line;
}

void vekIPPRxCommand::SetTagNumber(int number)
{
    m_tagNumber = number;
}

int vekIPPRxCommand::GetTagNumber() const
{
    return m_tagNumber;
}

void vekIPPRxCommand::GetArguments(vekString& arguments) const
{
    arguments = m_arguments;
}

vekString vekIPPRxCommand::GetArgumentText() const
{
    // Starts true so that an empty string, for which the loop body never runs, also gives "()".
    // The first other character ends the scan; " X(1)" then becomes "( X(1))", its leading blank
    // kept.
    bool blank = true;
    for (int i = 0; i < m_arguments.Length() && blank; ++i)
    {
        const char c = m_arguments.GetAt(i);
        blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
    if (blank)
        return vekString("()");
    vekString text("(");
    text += m_arguments;
    text.AppendChar(')');
    return text;
}

void vekIPPRxCommand::SetHandlerCO(vekIPPRxHandlerCO* handlers)
{
    m_handlers = handlers;
}

vekIPPRxHandler* vekIPPRxCommand::FindHandler() const
{
    return m_handlers != nullptr ? m_handlers->FindHandler(m_mask) : nullptr;
}

void vekIPPRxCommand::CopyFrom(const vekIPPRxCommand& other)
{
    m_state = other.m_state;
    m_mask = other.m_mask;
    m_tagNumber = other.m_tagNumber;
    m_tagText = other.m_tagText;
    m_arguments = other.m_arguments;
    m_handlers = other.m_handlers;
}
