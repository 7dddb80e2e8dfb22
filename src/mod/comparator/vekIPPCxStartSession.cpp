/*
 * Refuses argument text, then fills both formats with the same four items whether or not the
 * command was valid.
 */
#include "vekIPPCxStartSession.h"

#include "vekToken.h"

vekIPPCxStartSession::vekIPPCxStartSession(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : vekIPPCxBase(tag, arguments, outputHandler)
{
    ParseArguments();
    AddDefaultItems(m_scanFormat);
    AddDefaultItems(m_pointFormat);
}

vekIPPCxStartSession::~vekIPPCxStartSession() = default;

void vekIPPCxStartSession::ParseArguments()
{
    if (!GetArguments().IsEmpty())
        ReportError(ERROR_NO_ARGUMENTS_TAKEN, "Command takes no args");
}

void vekIPPCxStartSession::AddDefaultItems(vekTokenCO& format)
{
    // Categories 10, 11 and 12 are the numbers vekIPPCxScanOnCurve looks for in a format as X(),
    // Y() and Z().
    format.Add(new vekToken("X()", 10));
    format.Add(new vekToken("Y()", 11));
    format.Add(new vekToken("Z()", 12));
    format.Add(new vekToken("Q()", 13));
}
