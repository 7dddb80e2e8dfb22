#include "vekMillServerInterface.h"

#include "OrvaneLogReporter.h"
#include "OrvaneMillInterface.h"
#include "vekDoubleArray.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekMove.h"
#include "vekIntArray.h"
#include "vekIPPRxTagHandler.h"
#include "vekLocker.h"
#include "vekMillServerEvents.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekNLSNeutralNumbers.h"
#include "vekStringArray.h"
#include "vekUnits.h"
#include "zolGroupGuard.h"

vekMillServerInterface::vekMillServerInterface(const vekString& host, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner)
    : m_owner(owner),
      m_interpreter(std::make_unique<vekMillSiemensMCInterpreter>()),
      m_millEvents(std::make_unique<vekMillServerEvents>(this, eventMGR)),
      m_logTarget(std::make_unique<OrvaneLogReporter>(owner))
{
    SetHost(host);
    SetEvents(m_millEvents.get());
}

vekMillServerInterface::~vekMillServerInterface()
{
    if (GetCommandManager().GetClient() != nullptr)
        GetCommandManager().GetClient()->Disconnect();
    EndScript();
}

void vekMillServerInterface::EndScript()
{
    // The script's END blocks still to run end here, within their bound: a failure among them,
    // the last line's too, has no line left to carry its row.
    const vekString failed = m_interpreter->EndScript();
    if (!failed.IsEmpty())
        LogError(failed);
}

void vekMillServerInterface::LogError(const vekString& text)
{
    if (m_owner != nullptr)
        m_owner->LogError("%s", text.GetString());
}

bool vekMillServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    const bool result = zolServerInterface::Initialise(home, retries, interval, checkErrors, port, flags);
    vekIPPDMEClient* client = GetCommandManager().GetClient();
    const bool connected = client != nullptr && client->IsConnected();
    if (connected && (!result || !IsSessionOpen()))
    {
        vekString reason(IsSessionOpen() ? "The server is in error after the session started"
                                         : "The server refused to start a session");
        const vekString error = GetErrorText();
        if (!error.IsEmpty())
        {
            reason += ": ";
            reason += error;
        }
        reason += "; the connection was closed";
        LogError(reason);
        Disconnect();
        return false;
    }
    if (result && client != nullptr)
        client->SetLogTarget(m_logTarget.get());
    return result;
}

void vekMillServerInterface::ProcessLine(const vekString& line)
{
    vekIntArray numbers(32);
    vekStringArray arguments;
    m_interpreter->Interpret(line, numbers, arguments);
    if (!m_interpreter->GetLastFailure().IsEmpty())
    {
        vekString text(line);
        text.RemoveChars("\r\n");
        LogError(m_interpreter->GetLastFailure() + " (line \"" + text + "\")");
    }
    for (int i = 0; i < numbers.GetCount(); ++i)
    {
        bool sent = false;
        {
            zolGroupGuard group(*this);
            auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekMask(*numbers.GetAt(i)), &GetHandlerRegistry(), *arguments[i]);
            sent = SendCommand(std::move(entry), false);
        }
        if (!sent)
        {
            vekString text(line);
            text.RemoveChars("\r\n");
            vekString reason;
            reason.Format("%d of the %d commands of the line \"%s\" were not sent: the server connection did not take them",
                          numbers.GetCount() - i, numbers.GetCount(), text.GetString());
            LogError(reason);
            break;
        }
    }
}

void vekMillServerInterface::GetMoveParameters(vekDoubleArray& values)
{
    const char* names[] = {"GoToPar.Speed", "GoToPar.Accel"};
    for (const char* name : names)
    {
        // Through the property cache: a value the server reported (a SetProp event, an
        // earlier answer) is the actual one, and asking again would replace it with the
        // server's answer to a later read.
        vekString text;
        GetToolProperty(false, name, text);
        double value = 0.0;
        {
            vekNLSNeutralNumbers neutral;
            if (!text.GetAsDouble(value))
                value = 0.0;
        }
        values.Add(value);
    }
}

int vekMillServerInterface::SendAbort()
{
    zolGroupGuard group(*this);
    vekLocker clearing(GetClearingGuard());
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("AbortE"), &GetHandlerRegistry());
    return SendEventCommand(std::move(entry), false);
}

bool vekMillServerInterface::ClearAllErrors()
{
    if (m_owner != nullptr && m_owner->OnMachineError(GetCurrentError()))
        return false;
    return zolServerInterface::ClearAllErrors();
}

void vekMillServerInterface::ClearErrorsAhead()
{
    if (!IsSessionOpen() || !InError())
        return;
    zolGroupGuard group(*this);
    Send("ClearAllErrors", vekString(), false);
}

void vekMillServerInterface::Detach()
{
    // It converts no more lines: its script ends now, while a failed END block can still be told.
    EndScript();
    m_owner = nullptr;
    m_millEvents->Detach();
}

int vekMillServerInterface::GetLastCommandTag()
{
    return GetCommandManager().GetLastTag();
}

bool vekMillServerInterface::IsCommandPending(int tag)
{
    vekIPPRxTaggedEntry* entry = nullptr;
    return GetCommandManager().GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(tag, false), entry);
}

vekString vekMillServerInterface::GetPendingError(int tag)
{
    vekIPPRxTaggedEntry* entry = nullptr;
    if (!GetCommandManager().GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(tag, false), entry) || entry == nullptr)
        return vekString();
    return entry->GetError();
}

int vekMillServerInterface::AskPosition(bool headAngles)
{
    const int before = GetLastCommandTag();
    if (!Send("Get", vekString(headAngles ? "X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C()" : "X(),Y(),Z()"), false))
        return 0;
    const int tag = GetLastCommandTag();
    return tag != before ? tag : 0;
}

void vekMillServerInterface::TakeMachinePosition()
{
    const vekMove machine = GetPosition(false);
    const vekCoordinate& at = machine.GetPosition();
    m_interpreter->SetPosition(vekCoordinate(vekUnits::ToMM(at.GetX()), vekUnits::ToMM(at.GetY()), vekUnits::ToMM(at.GetZ())));
}

void vekMillServerInterface::OnCommandComplete()
{
    zolServerInterface::OnCommandComplete();
    if (m_owner != nullptr)
        m_owner->OnCommandCompleted();
}

void vekMillServerInterface::OnCoordSystemsListed()
{
    m_millEvents->ReportCoordSystemNames();
}
