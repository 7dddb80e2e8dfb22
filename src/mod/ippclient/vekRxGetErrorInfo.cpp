/*
 * Takes the first quoted text of a GetErrorInfo answer and stores it with the server interface.
 */
#include "vekRxGetErrorInfo.h"

#include "vekIPPRxUtils.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxGetErrorInfo::vekRxGetErrorInfo(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, vekIPPRxUtils::GetCommandMask("GetErrorInfo"))
{
}

vekRxGetErrorInfo::~vekRxGetErrorInfo() = default;

void vekRxGetErrorInfo::OnData(const vekString& text)
{
    // At least one character is needed between the quotes, so an answer of "" leaves the stored
    // text alone.
    thread_local vekPattern quoted("\"\\([^\"]+\\)\"");
    if (GetServerInterface() != nullptr && quoted.Match(text))
        GetServerInterface()->SetErrorInfoText(quoted.GetRegister(1));
}

vekRxGetErrorInfo* vekRxGetErrorInfo::Clone() const
{
    return new vekRxGetErrorInfo(GetServerInterface());
}
