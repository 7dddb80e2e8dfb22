#pragma once
// The event sink of the server-interface tests: keeps every error record the interface
// reports, in arrival order: command errors in the error list, server errors (events and
// the extended error status) in the warning list.

#include "vekIppRxErrorPTRCO.h"
#include "zolServerEvents.h"

class zolServerInterface;

class vekIppTestEvents : public zolServerEvents
{
public:
    vekIppTestEvents();
    ~vekIppTestEvents() override;

    void OnError(const vekIppRxErrorPTR& error) override;
    void OnServerError(const vekIppRxErrorPTR& error) override;
    void OnCommandsComplete() override { ++m_commandsComplete; }

    // Not owned; nothing else reads it.
    void SetInterface(zolServerInterface* serverInterface) { m_interface = serverInterface; }
    zolServerInterface* GetInterface() const { return m_interface; }
    vekIppRxErrorPTRCO& GetErrors() { return m_errors; }
    vekIppRxErrorPTRCO& GetWarnings() { return m_warnings; }
    // How often OnCommandsComplete fired.
    int GetCommandsCompleteCount() const { return m_commandsComplete; }

private:
    zolServerInterface* m_interface = nullptr;
    vekIppRxErrorPTRCO m_errors;
    vekIppRxErrorPTRCO m_warnings;
    int m_commandsComplete = 0;
};
