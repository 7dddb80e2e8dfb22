#include "vekIPProxyMGR.h"

namespace {
const int kStatusServerDisconnected = 4;
const int kStatusClientDisconnected = 5;
}

vekIPProxyMGR::vekIPProxyMGR() = default;

vekIPProxyMGR::~vekIPProxyMGR() = default;

void vekIPProxyMGR::OnClientDisconnected()
{
    ReportStatus(kStatusClientDisconnected);
    if (!IsClientConnected())
        DisconnectServer();
}

void vekIPProxyMGR::OnServerDisconnected()
{
    ReportStatus(kStatusServerDisconnected);
    if (!IsServerConnected())
        DropClients();
}
