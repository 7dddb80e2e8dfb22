/*
 * Routes the link's callback records to the Mill panel: HandleEvent picks the panel call by the
 * record's id and casts its untyped data to the type that id implies. A sender must attach exactly
 * that type, since nothing here checks it. Beyond the panel pointer no state is kept between
 * records.
 */
#include "vekMillEventHDLR.h"

#include "OrvaneMillPanelIF.h"
#include "vekCallbackInfo.h"
#include "vekDoubleArray.h"
#include "vekFileName.h"
#include "vekMessageBox.h"
#include "vekMillServerEvents.h"
#include "vekMove.h"
#include "vekStringArray.h"
#include "zolServerInterface.h"

vekMillEventHDLR::vekMillEventHDLR() = default;

vekMillEventHDLR::~vekMillEventHDLR() = default;

bool vekMillEventHDLR::IsProgramFile(const vekString& file)
{
    vekString suffix(vekFileName(file).GetSuffix());
    // The comparison below minds case, so the suffix is capitalised first: "part.nc" and "part.NC"
    // both match "NC".
    suffix.Capitalise();
    return suffix.CompareWithCase("GCODE") || suffix.CompareWithCase("NC") || suffix.CompareWithCase("MPF");
}

void vekMillEventHDLR::ToPerMinute(const vekDoubleArray& perSecond, vekDoubleArray& perMinute)
{
    // Appends without clearing, so the caller passes an empty array; 2.5 per second becomes 150.
    for (int i = 0; i < perSecond.GetCount(); ++i)
        perMinute.Add(*perSecond.GetAt(i) * 60.0);
}

int vekMillEventHDLR::HandleEvent(vekCallbackInfo& info)
{
    if (m_panel == nullptr)
        return 0;
    switch (info.GetId())
    {
    case vekMillServerEvents::CODE_POSITION:
        if (info.GetData() == nullptr)
            return 0;
        m_panel->ShowPosition(*static_cast<const vekMove*>(info.GetData()));
        return 1;
    case CODE_OPEN_FILE:
        if (IsProgramFile(info.GetText()))
        {
            m_panel->LoadProgram(info.GetText());
            return 1;
        }
        vekMessageBox("Unsupported file type.\n\nPlease use *.gcode, *.nc or *.mpf files.")
            .Show(vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING, vekString());
        // The 0 returned next lets later handlers see the record; with its text cleared they find
        // no file name to load.
        info.GetText().Clear();
        return 0;
    case vekMillServerEvents::CODE_TOOL_CHANGED:
        if (info.GetData() != nullptr)
            m_panel->SetToolDefined(zolServerInterface::IsRealToolName(*static_cast<const vekString*>(info.GetData())));
        return 0;
    case vekMillServerEvents::CODE_DISCONNECTED:
        m_panel->ShowDisconnected();
        return 1;
    case CODE_PROGRAM_FINISHED:
        // The panel leaves its running state before the outcome is shown. A run with nothing to
        // tell carries an empty string, which is held back because ShowRunOutcome expects text.
        m_panel->EndRun();
        if (info.GetData() != nullptr && !static_cast<const vekString*>(info.GetData())->IsEmpty())
            m_panel->ShowRunOutcome(*static_cast<const vekString*>(info.GetData()));
        return 1;
    case CODE_MOVE_REFUSED:
        if (info.GetData() != nullptr && !static_cast<const vekString*>(info.GetData())->IsEmpty())
            m_panel->ShowRunOutcome(*static_cast<const vekString*>(info.GetData()));
        return 1;
    case vekMillServerEvents::CODE_MOVE_PARAMETERS:
        if (info.GetData() != nullptr)
        {
            vekDoubleArray perMinute;
            ToPerMinute(*static_cast<const vekDoubleArray*>(info.GetData()), perMinute);
            m_panel->ShowMoveParameters(perMinute);
        }
        return 0;
    case vekMillServerEvents::CODE_CSY_NAMES:
        if (info.GetData() == nullptr)
            return 0;
        m_panel->SetCoordSystemNames(*static_cast<const vekStringArray*>(info.GetData()));
        return 1;
    default:
        return 0;
    }
}
