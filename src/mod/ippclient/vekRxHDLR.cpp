#include "vekRxHDLR.h"

#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "zolServerInterface.h"

vekRxHDLR::vekRxHDLR(zolServerInterface* serverInterface, const vekMask& mask)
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
    vekIppRxErrorPTR error(new vekIppRxError(text));
    m_serverInterface->ReportCommandError(error);
}

vekRxHDLR* vekRxHDLR::Clone() const
{
    return new vekRxHDLR(m_serverInterface, GetMask());
}
