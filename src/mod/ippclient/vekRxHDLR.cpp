/*
 * Gives the response handlers their common behaviour: completions are booked with the server
 * interface and error answers become command errors. Handlers derived from it override what their
 * answers need and inherit the rest. When the interface pointer is null, nothing is booked or
 * reported.
 */
#include "vekRxHDLR.h"

#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxHDLR::vekRxHDLR(zolRxEvents* serverInterface, const vekMask& mask)
    : vekIPPRxHandler(mask), m_serverInterface(serverInterface)
{
}

vekRxHDLR::~vekRxHDLR() = default;

void vekRxHDLR::OnComplete()
{
    if (m_serverInterface != nullptr)
        m_serverInterface->OnCommandComplete();
}

void vekRxHDLR::OnError(const vekString& text)
{
    if (m_serverInterface == nullptr)
        return;
    // An error line that cannot be read is still an error, of the highest severity.
    vekIppRxErrorPTR error(new vekIppRxError(text));
    // Only one of the two calls is made, since ReportCommandError books the completion as well and
    // a second call would book it twice.
    if (error->HasIPPError())
        m_serverInterface->ReportCommandError(error);
    else
        m_serverInterface->OnCommandComplete();
}

void vekRxHDLR::ReportUnreadable(const vekString& text)
{
    if (m_serverInterface == nullptr)
        return;
    vekIppRxErrorPTR error(new vekIppRxError("The server's answer could not be read and was not used: " + text));
    m_serverInterface->ReportServerError(error);
}

void vekRxHDLR::OnFailedToolProperty(const vekString& text)
{
    if (m_serverInterface == nullptr)
        return;
    static const struct
    {
        bool found;
        const char* pattern;
    } TOOLS[] = {{true, "^(FoundTool.\\([A-Za-z0-9-+.,_]*\\)(\\([\"A-Za-z0-9-+.,_]*\\)))$"},
                 {false, "^(Tool.\\([A-Za-z0-9-+.,_]*\\)(\\([\"A-Za-z0-9-+.,_]*\\)))$"}};
    for (const auto& tool : TOOLS)
    {
        // The anchored opening parenthesis keeps the two forms apart: (Tool.Speed(5)) matches only
        // the second entry and gives Speed for the current tool.
        vekPattern pattern(tool.pattern);
        if (pattern.Match(text))
            m_serverInterface->SetToolPropertyValue(tool.found, pattern.GetRegister(1), vekString("UnKnownTool"));
    }
}

vekRxHDLR* vekRxHDLR::Clone() const
{
    return new vekRxHDLR(m_serverInterface, GetMask());
}
