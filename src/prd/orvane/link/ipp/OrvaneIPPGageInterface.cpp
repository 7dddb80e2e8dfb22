#include "OrvaneIPPGageInterface.h"

#include "vekFileName.h"
#include "vekPathUtils.h"

namespace {
const char kEndCommand[] = "YQCompare(Action(End))";
}

OrvaneIPPGageInterface::OrvaneIPPGageInterface(const char* name, int manual, vekIPServer* server)
    : OrvaneIPPInterface(name, manual, server)
{
}

OrvaneIPPGageInterface::~OrvaneIPPGageInterface() = default;

bool OrvaneIPPGageInterface::OnEvent(int code, void* data)
{
    switch (code)
    {
    case CODE_TOGGLE_ALIGN:
        if (!CanSwitchMode())
            return false;
        ToggleAlign();
        return true;
    case CODE_TOGGLE_MASTER:
        if (!CanSwitchMode())
            return false;
        ToggleMaster(static_cast<const vekFileName*>(data));
        return true;
    case CODE_TOGGLE_MEASURE:
        if (!CanSwitchMode())
            return false;
        ToggleMeasure();
        return true;
    case CODE_LOAD_MASTER:
        if (data != nullptr && MasterFileExists(*static_cast<const vekFileName*>(data)))
            EndActiveMode();
        return OrvaneIPPInterface::OnEvent(code, data);
    default:
        return OrvaneIPPInterface::OnEvent(code, data);
    }
}

bool OrvaneIPPGageInterface::CanSwitchMode()
{
    if (GetProxyMGR() != nullptr)
        return true;
    LogMessage("Comparator mode not switched: the I++ proxy is not running");
    return false;
}

void OrvaneIPPGageInterface::EndActiveMode()
{
    if (!m_masterOn && !m_measureOn && !m_alignOn)
        return;
    SendEnd();
    m_masterOn = m_measureOn = m_alignOn = false;
}

void OrvaneIPPGageInterface::SendEnd()
{
    SendOwnCommand(END_TAG, vekString(kEndCommand));
}

void OrvaneIPPGageInterface::ToggleAlign()
{
    if (m_masterOn || m_measureOn)
    {
        SendEnd();
        m_masterOn = m_measureOn = false;
    }
    if (m_alignOn)
    {
        SendEnd();
        m_alignOn = false;
    }
    else
    {
        SendOwnCommand(OWN_TAG, vekString("YQCompare(State(Master), Action(Align))"));
        m_alignOn = true;
    }
}

void OrvaneIPPGageInterface::ToggleMaster(const vekString* file)
{
    if (m_measureOn || m_alignOn)
    {
        SendEnd();
        m_measureOn = m_alignOn = false;
    }
    if (m_masterOn)
    {
        SendEnd();
        m_masterOn = false;
        return;
    }
    vekString name;
    if (file != nullptr && !file->IsEmpty())
    {
        name = *file;
        MakeAbsoluteFromCurrent(name);
    }
    vekString command("YQCompare(State(Master), Action(Start), Name(");
    command += name;
    command += "))";
    SendOwnCommand(OWN_TAG, command);
    m_masterOn = true;
}

void OrvaneIPPGageInterface::ToggleMeasure()
{
    if (m_masterOn || m_alignOn)
    {
        SendEnd();
        m_masterOn = m_alignOn = false;
    }
    if (m_measureOn)
    {
        SendEnd();
        m_measureOn = false;
    }
    else
    {
        SendOwnCommand(OWN_TAG, vekString("YQCompare(State(Measure), Action(Start))"));
        m_measureOn = true;
    }
}
