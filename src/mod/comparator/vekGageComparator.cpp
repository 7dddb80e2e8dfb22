#include "vekGageComparator.h"

#include "vekIPPCxDataCmdBase.h"
#include "vekIPPCxOnReportBase.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekYQCompareInfo.h"

namespace
{
struct RequiredField
{
    const char* text;
    int category;
};

// The fields the comparator needs in every data line the server sends.
constexpr RequiredField REQUIRED_FIELDS[] = {{"X()", 10}, {"Y()", 11}, {"Z()", 12}, {"IJK()", 14}, {"ER()", 23}};

vekCMPStateInfo Info(int state, int action)
{
    return vekCMPStateInfo(vekComparatorState(state), vekComparatorAction(action));
}
} // namespace

vekGageComparator::vekGageComparator() = default;

vekGageComparator::~vekGageComparator() = default;

void vekGageComparator::CreateInstance()
{
    if (!HasInstance())
        new vekGageComparator(); // becomes the current comparator, which DestroyInstance deletes
}

vekError vekGageComparator::HandleAction(const vekYQCompareInfo& request)
{
    if (request.GetAction() == vekComparatorAction::ALIGN)
        return OnAlign(request);
    return vekComparator::HandleAction(request);
}

vekError vekGageComparator::OnAlign(const vekYQCompareInfo& request)
{
    if (request.GetState() == vekComparatorState::MASTER)
        return StartMasterAlignment(request);
    return vekError(vekComparatorStateMGR::ERROR_STATE_REFUSED,
                    vekString("Invalid State for Align, ") + request.GetState().GetText());
}

vekError vekGageComparator::StartMasterAlignment(const vekCMPStateInfo& info)
{
    return SwitchRecording(info, &m_masterAlignment, "Start Master Alignment");
}

vekError vekGageComparator::EndMasterAlignment(const vekCMPStateInfo& info)
{
    return SwitchRecording(info, nullptr, "End Master Alignment");
}

vekError vekGageComparator::StartMeasureAlignment(const vekCMPStateInfo& info)
{
    return SwitchRecording(info, &m_measureAlignment, "Start Measure Alignment");
}

vekError vekGageComparator::EndMeasureAlignment(const vekCMPStateInfo& info)
{
    return SwitchRecording(info, nullptr, "End Measure Alignment");
}

vekError vekGageComparator::SwitchRecording(const vekCMPStateInfo& info, vekIPPCxCmdMGR* recording, const char* message)
{
    vekError result = m_gageStateMGR.ApplyStateInfo(info);
    if (result.IsError())
        return result;
    if (recording == &m_masterAlignment)
        ResetAll();
    if (recording != nullptr)
        recording->Clear();
    m_currentAlignment = recording;
    Message(message);
    return result;
}

vekError vekGageComparator::OnEnd(const vekYQCompareInfo& request)
{
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetAction() == vekComparatorAction::ALIGN && held.GetState() == vekComparatorState::MASTER)
        return EndMasterAlignment(request);
    return vekComparator::OnEnd(request);
}

vekError vekGageComparator::StartMeasure(const vekCMPStateInfo& info)
{
    if (NeedsMeasureAlignment())
        return StartMeasureAlignment(Info(vekComparatorState::MEASURE, vekComparatorAction::ALIGN));
    return vekComparator::StartMeasure(info);
}

vekError vekGageComparator::EndMeasure(const vekCMPStateInfo& info)
{
    vekError result = vekComparator::EndMeasure(info);
    if (result.IsOk())
        m_measureAlignment.Clear();
    return result;
}

void vekGageComparator::ResetAll()
{
    m_masterAlignment.Clear();
    m_measureAlignment.Clear();
    // No recording goes on after a full reset, so nothing is added to a recording the
    // reset just emptied.
    m_currentAlignment = nullptr;
    vekComparator::ResetAll();
}

bool vekGageComparator::IsCapturingAlignment() const
{
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetState() == vekComparatorState::MEASURE)
        return m_measureAlignment.GetCount() < m_masterAlignment.GetCount();
    return held.GetAction() == vekComparatorAction::ALIGN;
}

bool vekGageComparator::NeedsMeasureAlignment() const
{
    return m_masterAlignment.GetCount() >= 1 && m_measureAlignment.GetCount() != m_masterAlignment.GetCount();
}

bool vekGageComparator::IsMeasureAlignmentComplete() const
{
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    return held.GetState() == vekComparatorState::MEASURE && held.GetAction() == vekComparatorAction::ALIGN &&
           m_measureAlignment.GetCount() == m_masterAlignment.GetCount() && m_measureAlignment.AreAllComplete();
}

bool vekGageComparator::IsMeasureComplete() const
{
    if (m_gageStateMGR.GetStateInfo().GetState() != vekComparatorState::MEASURE)
        return false;
    const int masterCount = GetData().GetMasterData().GetMeasurements().GetCount();
    return masterCount != 0 && masterCount == GetData().GetComponentData().GetMeasurements().GetCount() &&
           const_cast<vekGageComparator*>(this)->GetCommandMGR().AreAllComplete();
}

vekCMPAnswer vekGageComparator::OnDataCommand(int tag, const vekString& name, const vekString& arguments)
{
    if (!IsCapturingAlignment())
        return vekComparator::OnDataCommand(tag, name, arguments);
    std::unique_ptr<vekIPPCxDataCmdBase> command = MakeDataCommand(tag, name, arguments);
    if (command && command->IsValid() && m_currentAlignment != nullptr && m_currentAlignment->Add(command.get()) != nullptr)
        command.release(); // the recording holds it now
    return vekCMPAnswer::NotMine;
}

vekCMPAnswer vekGageComparator::Response(int tag, const char* text)
{
    const vekString line(text == nullptr ? "" : text);
    if (m_gageStateMGR.IsAligning())
    {
        if (m_currentAlignment == nullptr)
            return vekCMPAnswer::NotMine;
        auto* command = static_cast<vekIPPCxDataCmdBase*>(m_currentAlignment->Find(tag));
        if (command == nullptr)
            return vekCMPAnswer::NotMine;
        const vekCMPAnswer result = command->OnResponse(line);
        if (result == vekCMPAnswer::Compared)
            command->ReportMeasuredPoints();
        if (!IsMeasureAlignmentComplete())
            return result;
        return NextCycle(tag, result, Info(vekComparatorState::MEASURE, vekComparatorAction::END), true);
    }
    const vekCMPAnswer result = vekComparator::Response(tag, text);
    if (!IsMeasureComplete())
        return result;
    return NextCycle(tag, result, Info(vekComparatorState::MEASURE, vekComparatorAction::END), false);
}

vekCMPAnswer vekGageComparator::NextCycle(int tag, vekCMPAnswer result, const vekCMPStateInfo& end, bool endAlignment)
{
    vekError error = endAlignment ? EndMeasureAlignment(end) : EndMeasure(end);
    if (error.IsOk())
        error = StartMeasure(Info(vekComparatorState::MEASURE, vekComparatorAction::START));
    if (error.IsOk())
        return result;
    ReportError(tag, error);
    // The error goes out with the tag's replies: a result that lets the server's line pass
    // would leave it queued.
    return (result == vekCMPAnswer::Answered || result == vekCMPAnswer::Error || result == vekCMPAnswer::Compared)
               ? result
               : vekCMPAnswer::Error;
}

vekCMPAnswer vekGageComparator::OnReportFormat(vekIPPCxOnReportBase& report, vekTokenCO& serverFormat)
{
    for (const RequiredField& field : REQUIRED_FIELDS)
        if (!serverFormat.HasCategory(field.category))
            serverFormat.Add(new vekToken(field.text, field.category));
    return report.SendToServer(serverFormat);
}
