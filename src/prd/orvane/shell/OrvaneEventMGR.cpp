/*
 * Sorts callbacks by their code: the report request goes to the frame, the rest to the machine
 * interface, whose pointer is null until the frame sets it and again once the frame clears it.
 * OnNotify wraps HandleCallback and adds the refusal message and the written answer.
 */
#include "OrvaneEventMGR.h"

#include "OrvaneFrame.h"
#include "OrvaneInterface.h"
#include "OrvanePanelEvent.h"
#include "vekDBObject.h"
#include "vekDlgCallbackInfo.h"
#include "vekTree.h"
#include "vekUtils.h"

OrvaneEventMGR::OrvaneEventMGR(OrvaneFrame& frame)
    : m_frame(frame)
{
}

OrvaneEventMGR::~OrvaneEventMGR() = default;

int OrvaneEventMGR::HandleCallback(vekCallbackInfo& info)
{
    if (info.GetId() == OrvanePanelEvent::CODE_SHOW_REPORT) {
        bool show = false;
        info.GetText().GetAsBool(show);
        m_frame.ShowReportColumn(show);
        return 1;
    }
    if (m_machine == nullptr)
        return 0;
    return m_machine->OnEvent(info.GetId(), info.GetData()) ? 1 : 0;
}

void OrvaneEventMGR::OnNotify(vekCallbackInfo& info)
{
    // A panel's request that nothing can act on is said, never silently dropped.
    if (m_machine == nullptr && info.GetId() != OrvanePanelEvent::CODE_SHOW_REPORT)
        m_frame.ReportRefused(
            FormatText("The request (code %d) was not carried out: there is no machine link.", info.GetId()));
    const int answer = HandleCallback(info);
    // Only a dialog callback has a place for the answer; for another record the cast gives null
    // and the answer is dropped.
    if (auto* request = dynamic_cast<vekDlgCallbackInfo*>(&info))
        request->SetReturn(FormatText("%d", answer));
}

bool OrvaneEventMGR::OnSelect(vekTree* /*node*/)
{
    return false;
}

bool OrvaneEventMGR::OnCommand(vekTree* node, int id)
{
    if (id != vekDBCMD_SELECT || node == nullptr)
        return false;
    node->Select(false);
    return true;
}
