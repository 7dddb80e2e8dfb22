/*
 * Turns the dialog's mode codes into comparator lines and remembers in three flags which mode is
 * on. OnEvent checks that a proxy exists before it calls a toggle. A toggle first ends another
 * mode, then ends its own or tries to start it, and its flag takes the result of that start. Codes
 * not handled here go to the base class.
 */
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
        return ToggleAlign();
    case CODE_TOGGLE_MASTER:
        if (!CanSwitchMode())
            return false;
        return ToggleMaster(static_cast<const vekFileName*>(data));
    case CODE_TOGGLE_MEASURE:
        if (!CanSwitchMode())
            return false;
        return ToggleMeasure();
    case CODE_GAUGE_MODE:
        if (data != nullptr)
            *static_cast<int*>(data) = m_alignOn     ? CODE_TOGGLE_ALIGN
                                       : m_masterOn  ? CODE_TOGGLE_MASTER
                                       : m_measureOn ? CODE_TOGGLE_MEASURE
                                                     : 0;
        return true;
    case CODE_LOAD_MASTER:
        // A missing master must not end the running mode, since the base class then loads nothing.
        // End has to go out before the base class sends its Load line.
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
    // End lines carry a tag constant of their own, apart from the one used for starts.
    SendOwnCommand(END_TAG, vekString(kEndCommand));
}

bool OrvaneIPPGageInterface::ToggleAlign()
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
        return true;
    }
    // With master on, one press sends End and then this line. A refused start leaves all three
    // flags false, so the next press tries again.
    m_alignOn = SendOwnCommand(OWN_TAG, vekString("YQCompare(State(Master), Action(Align))"));
    return m_alignOn;
}

bool OrvaneIPPGageInterface::ToggleMaster(const vekString* file)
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
        return true;
    }
    vekString name;
    if (file != nullptr && !file->IsEmpty())
    {
        // Worked on as a copy, because the path is made absolute in place and the caller's file
        // name is const. GetCommandName needs the full path to relate it to the master folder;
        // with a blank folder setting it returns that path unchanged.
        name = *file;
        MakeAbsoluteFromCurrent(name);
        name = GetCommandName(name);
    }
    // Without a file the line is still sent, with an empty "Name()".
    vekString command("YQCompare(State(Master), Action(Start), Name(");
    command += name;
    command += "))";
    m_masterOn = SendOwnCommand(OWN_TAG, command);
    return m_masterOn;
}

bool OrvaneIPPGageInterface::ToggleMeasure()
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
        return true;
    }
    // Unlike a master start, this line names no file.
    m_measureOn = SendOwnCommand(OWN_TAG, vekString("YQCompare(State(Measure), Action(Start))"));
    return m_measureOn;
}
