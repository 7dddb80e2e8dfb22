/*
 * Keeps the server's extended error status as three flags and a list of errors. OnData tries the
 * three flag patterns first and parses what is left as an error line, which is recorded and
 * reported to the server interface. A zero error status empties the list, as does Reset; the query
 * methods read what the lines so far have left.
 */
#include "vekRxExtErrEventHDLR.h"

#include "vekIPPRxMasks.h"
#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxExtErrEventHDLR::vekRxExtErrEventHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, VEK_IPP_GROUP_XTD_ERR)
{
}

vekRxExtErrEventHDLR::~vekRxExtErrEventHDLR() = default;

vekRxExtErrEventHDLR* vekRxExtErrEventHDLR::Clone() const
{
    auto* copy = new vekRxExtErrEventHDLR(GetServerInterface());
    copy->m_isHomed = m_isHomed;
    copy->m_isUserEnabled = m_isUserEnabled;
    copy->m_errStatus = m_errStatus;
    return copy;
}

namespace
{
// A digit run of the flag patterns: true unless it is all zeros.
bool FlagOf(const vekString& digits)
{
    // Looking at the characters instead of converting them means that a long run of digits cannot
    // overflow; 00 is false and 10 is true.
    for (const char* p = digits.GetString(); *p != 0; ++p)
        if (*p != '0')
            return true;
    return false;
}
} // namespace

void vekRxExtErrEventHDLR::OnData(const vekString& text)
{
    // Plain parentheses are literal and escaped ones form the group, so IsHomed(1) leaves 1 in
    // register 1.
    thread_local vekPattern homed("^IsHomed(\\([0-9]+\\)).*");
    thread_local vekPattern userEnabled("^IsUserEnabled(\\([0-9]+\\)).*");
    thread_local vekPattern errStatus("^ErrStatus(\\([0-9]+\\)).*");
    if (homed.Match(text))
    {
        m_isHomed = FlagOf(homed.GetRegister(1));
        return;
    }
    if (userEnabled.Match(text))
    {
        m_isUserEnabled = FlagOf(userEnabled.GetRegister(1));
        return;
    }
    if (errStatus.Match(text))
    {
        m_errStatus = FlagOf(errStatus.GetRegister(1));
        // A zero status, as in ErrStatus(0), drops the recorded errors and reports a
        // default-constructed error object; a nonzero one only sets the flag.
        if (!m_errStatus)
        {
            ClearErrors();
            if (GetServerInterface() != nullptr)
                GetServerInterface()->ReportServerError(vekIppRxErrorPTR(new vekIppRxError()));
        }
        return;
    }
    const vekIppRxError parsed(text);
    if (!parsed.HasIPPError())
        return;
    if (parsed.HasMachineError() && parsed.GetMachineError() == TEMPERATURE_WARNING)
    {
        // An error recorded before the warning keeps the status as it is.
        if (m_errorNumbers.GetCount() == 0)
            m_errStatus = false;
        return;
    }
    // Number and text go in together, because GetErrorListText pairs the two lists by index.
    m_errorNumbers.Add(parsed.GetIPPError());
    m_errorTexts.Add(parsed.GetText());
    if (GetServerInterface() != nullptr)
        GetServerInterface()->ReportServerError(vekIppRxErrorPTR(new vekIppRxError(text)));
}

bool vekRxExtErrEventHDLR::HasErrorNumber(int number) const
{
    return m_errorNumbers.Find(number) >= 0;
}

vekString vekRxExtErrEventHDLR::GetErrorListText() const
{
    vekString text;
    for (int i = 0; i < m_errorNumbers.GetCount(); ++i)
    {
        vekString line;
        line.Format("%d %s\r\n", *m_errorNumbers.GetAt(i), m_errorTexts[i] != nullptr ? m_errorTexts[i]->GetString() : "");
        text += line;
    }
    return text;
}

void vekRxExtErrEventHDLR::Reset()
{
    m_isHomed = false;
    m_isUserEnabled = false;
    m_errStatus = false;
    ClearErrors();
}

void vekRxExtErrEventHDLR::ClearErrors()
{
    m_errorNumbers.Clear();
    m_errorTexts.RemoveAll();
}
