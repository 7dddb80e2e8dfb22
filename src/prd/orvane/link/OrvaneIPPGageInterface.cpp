/*
 * Turns three toggle events into YQCompare command lines and remembers which of align, master and
 * measure is running. Each toggle first ends another running mode and clears its flag, then flips
 * its own, so at most one stays on afterwards. Other event codes go to the base class, which also
 * sends the lines.
 */
#include "OrvaneIPPGageInterface.h"

#include "vekPathUtils.h"

namespace {
const char kEndLine[] = "99999 YQCompare(Action(End))\r\n";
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
        ToggleAlign();
        return true;
    case CODE_TOGGLE_MASTER:
        // The cast is unchecked: for this code the data must be a vekString or null.
        ToggleMaster(static_cast<const vekString*>(data));
        return true;
    case CODE_TOGGLE_MEASURE:
        ToggleMeasure();
        return true;
    default:
        return OrvaneIPPInterface::OnEvent(code, data);
    }
}

void OrvaneIPPGageInterface::SendEnd()
{
    SendOwnLine(kEndLine);
}

void OrvaneIPPGageInterface::ToggleAlign()
{
    // With the master on, an align event sends End for the master and then the Align line; a
    // second align event sends only End.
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
        SendOwnLine("00001 YQCompare(State(Master), Action(Align))\r\n");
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
    // Without a file name the command still goes out, with nothing between the brackets of Name.
    if (file != nullptr && !file->IsEmpty())
    {
        name = *file;
        if (!IsAbsolutePath(name.GetString()))
            MakeAbsolute(name, vekString());
    }
    vekString line("00001 YQCompare(State(Master), Action(Start), Name(");
    line += name;
    line += "))\r\n";
    SendOwnLine(line.GetString());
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
        SendOwnLine("00001 YQCompare(State(Measure), Action(Start))\r\n");
        m_measureOn = true;
    }
}
