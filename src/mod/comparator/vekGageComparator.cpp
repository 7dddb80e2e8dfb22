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
    if (recording == &m_measureAlignment)
        m_failedAlignmentTag = -1;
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
    return masterCount != 0 && masterCount == GetPlacesTaken() &&
           const_cast<vekGageComparator*>(this)->GetCommandMGR().AreAllComplete();
}

vekError vekGageComparator::CompareMeasurement(vekMeasurement& measurement, int place)
{
    if (m_failedAlignmentTag < 0)
        return vekComparator::CompareMeasurement(measurement, place);
    vekString hint;
    hint.Format("Part not aligned, alignment command %05d failed", m_failedAlignmentTag);
    return vekError(ERROR_SEQUENCE, hint);
}

void vekGageComparator::EndCommands(bool sessionEnded)
{
    if (m_currentAlignment != nullptr)
    {
        const int aborted = m_currentAlignment->EndIncomplete();
        if (aborted >= 0 && m_failedAlignmentTag < 0 && m_currentAlignment == &m_measureAlignment)
            m_failedAlignmentTag = aborted;
    }
    const vekCMPStateInfo held = m_gageStateMGR.GetStateInfo();
    vekComparator::EndCommands(sessionEnded);
    if (sessionEnded)
    {
        // A master alignment its client did not finish is no alignment; the next client's
        // part is aligned afresh, whatever the part of the client that left had reached.
        if (held.GetAction() == vekComparatorAction::ALIGN && held.GetState() == vekComparatorState::MASTER)
            m_masterAlignment.Clear();
        m_measureAlignment.Clear();
        m_currentAlignment = nullptr;
        return;
    }
    if (IsMeasureAlignmentComplete())
        AdvanceCycle(Info(vekComparatorState::MEASURE, vekComparatorAction::END), true);
    else if (IsMeasureComplete())
        AdvanceCycle(Info(vekComparatorState::MEASURE, vekComparatorAction::END), false);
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
        const vekCMPAnswer result = FollowAlignment(tag, line);
        if (!IsMeasureAlignmentComplete())
            return result;
        return NextCycle(tag, result, Info(vekComparatorState::MEASURE, vekComparatorAction::END), true);
    }
    const vekCMPAnswer result = vekComparator::Response(tag, text);
    if (!IsMeasureComplete())
        return result;
    return NextCycle(tag, result, Info(vekComparatorState::MEASURE, vekComparatorAction::END), false);
}

vekCMPAnswer vekGageComparator::FollowAlignment(int tag, const vekString& line)
{
    auto* command = m_currentAlignment != nullptr ? static_cast<vekIPPCxDataCmdBase*>(m_currentAlignment->Find(tag))
                                                  : nullptr;
    if (command == nullptr)
        return FollowEndedCommand(tag, line);
    // A failed alignment command: its error went on once; nothing more of it but "%".
    if (!command->IsValid() && line.GetAt(0) != '%')
        return vekCMPAnswer::Captured;
    const vekCMPAnswer result = command->OnResponse(line);
    if (result == vekCMPAnswer::Compared)
        command->ReportMeasuredPoints();
    if (command->IsValid())
        return result;
    if (m_failedAlignmentTag < 0 && m_currentAlignment == &m_measureAlignment)
        m_failedAlignmentTag = tag;
    // An error ends the command whether or not the server completes it after; what the
    // server still sends for it goes no further, in this part or the next.
    if (line.GetAt(0) == '!')
    {
        command->vekIPPCxBase::OnComplete();
        NoteEndedTag(tag);
    }
    return result;
}

vekCMPAnswer vekGageComparator::NextCycle(int tag, vekCMPAnswer result, const vekCMPStateInfo& end, bool endAlignment)
{
    const vekError error = AdvanceCycle(end, endAlignment);
    if (error.IsOk())
        return result;
    ReportError(tag, error);
    // The error goes out with the tag's replies: a result that lets the server's line pass
    // would leave it queued.
    return (result == vekCMPAnswer::Answered || result == vekCMPAnswer::Error || result == vekCMPAnswer::Compared)
               ? result
               : vekCMPAnswer::Error;
}

vekError vekGageComparator::AdvanceCycle(const vekCMPStateInfo& end, bool endAlignment)
{
    vekError error = endAlignment ? EndMeasureAlignment(end) : EndMeasure(end);
    if (error.IsOk())
        error = StartMeasure(Info(vekComparatorState::MEASURE, vekComparatorAction::START));
    return error;
}

vekCMPAnswer vekGageComparator::OnReportFormat(vekIPPCxOnReportBase& report, vekTokenCO& serverFormat)
{
    for (const RequiredField& field : REQUIRED_FIELDS)
        if (!serverFormat.HasCategory(field.category))
            serverFormat.Add(new vekToken(field.text, field.category));
    return report.SendToServer(serverFormat);
}
