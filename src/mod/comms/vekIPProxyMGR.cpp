/*
 * Supplies the status texts and the default disconnect reactions: each reports first, then closes
 * the opposite side only when its own side has no connection left.
 */
#include "vekIPProxyMGR.h"

namespace {

// Indexed directly by status code, so the order must follow the STATUS constants.
const char* const kStatusTexts[] = {
    "Client connected",
    "Trying to connect to server",
    "Failed to connect to server",
    "Connected to server",
    "Server has disconnected",
    "Client has disconnected",
    "Started listening for I++ connections",
    "Stopped listening for I++ connections",
};

} // namespace

const char* vekIPProxyMGR::GetStatusText(int code)
{
    // Codes -1 and 8 both give an empty text, not a null pointer.
    const bool known = code >= 0 && code < static_cast<int>(sizeof kStatusTexts / sizeof kStatusTexts[0]);
    return known ? kStatusTexts[code] : "";
}

vekIPProxyMGR::vekIPProxyMGR() = default;

vekIPProxyMGR::~vekIPProxyMGR() = default;

void vekIPProxyMGR::OnClientDisconnected()
{
    ReportStatus(STATUS_CLIENT_DISCONNECTED);
    if (!IsClientConnected())
        DisconnectServer();
}

void vekIPProxyMGR::OnServerDisconnected()
{
    ReportStatus(STATUS_SERVER_DISCONNECTED);
    if (!IsServerConnected())
        DropClients();
}
