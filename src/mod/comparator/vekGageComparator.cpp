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

vekError vekGageComparator::OnReset(const vekYQCompareInfo& request)
{
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    const bool aligningMaster =
        held.GetAction() == vekComparatorAction::ALIGN && held.GetState() == vekComparatorState::MASTER;
    const vekError result = vekComparator::OnReset(request);
    if (result.IsError() || !aligningMaster || request.GetState() != vekComparatorState::MASTER)
        return result;
    m_masterAlignment.Clear();
    if (m_currentAlignment == &m_masterAlignment)
        m_currentAlignment = nullptr;
    return result;
}

vekError vekGageComparator::StartMeasure(const vekCMPStateInfo& info)
{
    const vekError refused = CheckMeasureStart(info);
    if (refused.IsError())
        return refused;
    if (NeedsMeasureAlignment())
    {
        // A new part: nothing of the last part's measure run is kept.
        const vekError result = StartMeasureAlignment(Info(vekComparatorState::MEASURE, vekComparatorAction::ALIGN));
        if (result.IsOk())
            ResetMeasureRun();
        return result;
    }
    // The part's alignment is recorded in full: its measure run goes on with the places its
    // commands took while the alignment was measured.
    if (m_masterAlignment.GetCount() >= 1)
    {
        const vekError result = m_gageStateMGR.ApplyStateInfo(info);
        if (result.IsOk())
            Message("Starting Measure");
        return result;
    }
    // Without alignment each part is a measure run of its own; a command sent beyond the
    // last part stays followed into the next.
    const vekError result = m_gageStateMGR.ApplyStateInfo(info);
    if (result.IsError())
        return result;
    ResetMeasureRun();
    Message("Starting Measure");
    return result;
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
    m_nextPart.clear();
    m_masterAlignment.Clear();
    m_measureAlignment.Clear();
    // No recording goes on after a full reset, so nothing is added to a recording the
    // reset just emptied.
    m_currentAlignment = nullptr;
    vekComparator::ResetAll();
}

void vekGageComparator::ResetMeasure()
{
    // What the server still sends for them answers nothing the client may read as data.
    for (const std::unique_ptr<vekIPPCxDataCmdBase>& waiting : m_nextPart)
        NoteEndedTag(waiting->GetTag());
    m_nextPart.clear();
    for (int i = 0; i < m_measureAlignment.GetCount(); ++i)
        if (m_measureAlignment.GetAt(i)->GetState() != vekIPPCxBase::STATE_COMPLETE)
            NoteEndedTag(m_measureAlignment.GetAt(i)->GetTag());
    m_measureAlignment.Clear();
    if (m_currentAlignment == &m_measureAlignment)
        m_currentAlignment = nullptr;
    vekComparator::ResetMeasure();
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
    // While the part's alignment is measured, its measure run has not begun, even where
    // its commands came in the same write.
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetState() != vekComparatorState::MEASURE || held.GetAction() == vekComparatorAction::ALIGN)
        return false;
    const int masterCount = GetData().GetMasterData().GetMeasurements().GetCount();
    return masterCount != 0 && masterCount == GetPlacesTaken() && !GetPlaces().HasOpen() &&
           m_measureAlignment.AreAllComplete() && GetPlaces().FirstNotFilled() < 0 && GetFailedAlignmentTag() < 0;
}

bool vekGageComparator::HasFailedRest() const
{
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetState() != vekComparatorState::MEASURE || held.GetAction() == vekComparatorAction::ALIGN)
        return false;
    const int masterCount = GetData().GetMasterData().GetMeasurements().GetCount();
    return masterCount != 0 && masterCount == GetPlacesTaken() && !GetPlaces().HasOpen() &&
           m_measureAlignment.GetCount() == m_masterAlignment.GetCount() && m_measureAlignment.AreAllComplete() &&
           (GetPlaces().FirstNotFilled() >= 0 || GetFailedAlignmentTag() >= 0);
}

bool vekGageComparator::IsRetryOfFailed(const vekIPPCxDataCmdBase& command) const
{
    const vekMeasurement* measurement = command.GetMeasurementConst();
    if (measurement == nullptr)
        return false;
    const vekVPointCO& nominals = measurement->GetNominals();
    for (int i = 0; i < m_measureAlignment.GetCount(); ++i)
    {
        const auto* held = static_cast<const vekIPPCxDataCmdBase*>(m_measureAlignment.GetAt(i));
        if (!held->IsValid() && held->GetMeasurementConst() != nullptr &&
            IsSameNominals(nominals, held->GetMeasurementConst()->GetNominals()))
            return true;
    }
    const vekMeasurementCO& master = GetData().GetMasterData().GetMeasurements();
    for (int p = 0; p < GetPlacesTaken() && p < master.GetCount(); ++p)
        if (GetPlaces().GetStatus(p) == vekCMPPlaces::Status::Failed &&
            HasMasterNominals(nominals, master.GetAt(p)->GetNominals()))
            return true;
    return false;
}

vekError vekGageComparator::EndPartBefore(const vekIPPCxDataCmdBase& command)
{
    if (!HasFailedRest() || IsRetryOfFailed(command))
        return vekError(0);
    vekError error = EndMeasure(Info(vekComparatorState::MEASURE, vekComparatorAction::END));
    if (error.IsOk())
        error = StartMeasure(Info(vekComparatorState::MEASURE, vekComparatorAction::START));
    return error;
}

int vekGageComparator::GetFailedAlignmentTag() const
{
    for (int i = 0; i < m_measureAlignment.GetCount(); ++i)
    {
        const vekIPPCxBase* command = m_measureAlignment.GetAt(i);
        if (!command->IsValid())
            return command->GetTag();
    }
    return -1;
}

bool vekGageComparator::IsPartTaken() const
{
    if (m_gageStateMGR.GetStateInfo().GetState() != vekComparatorState::MEASURE)
        return false;
    const int masterCount = GetData().GetMasterData().GetMeasurements().GetCount();
    if (masterCount == 0 || m_measureAlignment.GetCount() < m_masterAlignment.GetCount() ||
        GetPlacesTaken() < masterCount)
        return false;
    return GetPlaces().HasOpen() || !m_measureAlignment.AreAllComplete();
}

bool vekGageComparator::HasOpenCommands() const
{
    if (vekComparator::HasOpenCommands() || !m_nextPart.empty())
        return true;
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetState() == vekComparatorState::MEASURE)
        return !m_measureAlignment.AreAllComplete();
    return held.GetAction() == vekComparatorAction::ALIGN && !m_masterAlignment.AreAllComplete();
}

vekError vekGageComparator::CompareMeasurement(vekMeasurement& measurement, int place)
{
    const int failed = GetFailedAlignmentTag();
    if (failed < 0)
        return vekComparator::CompareMeasurement(measurement, place);
    vekString hint;
    hint.Format("Part not aligned, alignment command %05d failed: measure it again, then this command", failed);
    return vekError(ERROR_SEQUENCE, hint);
}

void vekGageComparator::EndCommands(bool sessionEnded)
{
    // The commands waiting for the next part were at the server too.
    for (const std::unique_ptr<vekIPPCxDataCmdBase>& waiting : m_nextPart)
        NoteAbortedTag(waiting->GetTag(), waiting->GetState() != vekIPPCxBase::STATE_INITIALISED);
    m_nextPart.clear();
    for (vekIPPCxCmdMGR* recording : {&m_masterAlignment, &m_measureAlignment})
    {
        // What the server still sends under an aborted command's tag goes no further.
        for (int i = 0; i < recording->GetCount(); ++i)
            if (recording->GetAt(i)->GetState() != vekIPPCxBase::STATE_COMPLETE)
                NoteAbortedTag(recording->GetAt(i)->GetTag(),
                               recording->GetAt(i)->GetState() != vekIPPCxBase::STATE_INITIALISED);
        recording->EndIncomplete();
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
    AdvanceCycle();
}

vekString vekGageComparator::GetNoPlaceHint(const vekVPointCO& nominals) const
{
    // A restart or a full Reset drops the recorded alignment; a loaded master does not carry
    // one, so an alignment command finds no place of its own.
    if (m_masterAlignment.GetCount() > 0)
        return vekString();
    const vekMeasurementCO& master = GetData().GetMasterData().GetMeasurements();
    for (int i = 0; i < master.GetCount(); ++i)
        if (HasMasterNominals(nominals, master.GetAt(i)->GetNominals()))
            return vekString();
    return "; the gauge holds no alignment (a restart or a full Reset drops it): to compare aligned parts, "
           "record it again (YQCompare(State(Master), Action(Align)), its commands, End), then load the master";
}

vekCMPAnswer vekGageComparator::OnDataCommand(int tag, const vekString& name, const vekString& arguments)
{
    if (HasFailedRest() && !HasPendingEnd())
    {
        const std::unique_ptr<vekIPPCxDataCmdBase> probe = MakeDataCommand(tag, name, arguments);
        if (probe && probe->IsValid())
        {
            const vekError error = EndPartBefore(*probe);
            if (error.IsError())
            {
                ReportError(tag, error);
                return vekCMPAnswer::Error;
            }
        }
    }
    const vekCMPStateInfo& held = m_gageStateMGR.GetStateInfo();
    if (held.GetState() == vekComparatorState::MEASURE && !HasPendingEnd() && (!m_nextPart.empty() || IsPartTaken()))
    {
        std::unique_ptr<vekIPPCxDataCmdBase> command = MakeDataCommand(tag, name, arguments);
        if (!command)
            return vekCMPAnswer::NotMine;
        if (!command->IsValid() || !command->ValidateReportFormat())
            return vekCMPAnswer::Error;
        return WaitForNextPart(std::move(command));
    }
    vekIPPCxCmdMGR* recording = nullptr;
    if (held.GetState() == vekComparatorState::MEASURE && m_masterAlignment.GetCount() >= 1)
        recording = &m_measureAlignment;
    else if (held.GetState() == vekComparatorState::MASTER && held.GetAction() == vekComparatorAction::ALIGN)
        recording = &m_masterAlignment;
    if (recording == nullptr || HasPendingEnd())
        return vekComparator::OnDataCommand(tag, name, arguments);
    std::unique_ptr<vekIPPCxDataCmdBase> command = MakeDataCommand(tag, name, arguments);
    if (!command)
        return vekCMPAnswer::NotMine;
    // Its errors are queued for its tag: it is answered, never sent.
    if (!command->IsValid())
        return vekCMPAnswer::Error;
    vekError refusal;
    switch (PlaceAlignment(*recording, command, refusal))
    {
    case Slot::Recorded: return vekCMPAnswer::NotMine;
    case Slot::Refused: return vekCMPAnswer::Error;
    case Slot::NotAlignment: break;
    }
    return FollowDataCommand(tag, name, arguments, refusal);
}

vekCMPAnswer vekGageComparator::WaitForNextPart(std::unique_ptr<vekIPPCxDataCmdBase> command)
{
    const int tag = command->GetTag();
    if (GetCommandMGR().Find(tag) != nullptr || FindWaiting(tag) != nullptr || FindAlignmentOf(tag) != nullptr)
    {
        ReportError(tag, vekError(vekIPPCxBase::ERROR_TAG_QUEUED, "Tag already exists in queue, not added"));
        return vekCMPAnswer::Error;
    }
    // It goes to the server as it will be followed there: unchanged as the next part's
    // alignment command, else as the comparator sends a measuring command.
    const bool alignment = static_cast<int>(m_nextPart.size()) < m_masterAlignment.GetCount();
    const vekCMPAnswer result =
        !alignment && command->SendServerCommand() ? vekCMPAnswer::Captured : vekCMPAnswer::Followed;
    ForgetEndedTag(tag);
    m_nextPart.push_back(std::move(command));
    return result;
}

vekIPPCxDataCmdBase* vekGageComparator::FindWaiting(int tag) const
{
    for (const std::unique_ptr<vekIPPCxDataCmdBase>& waiting : m_nextPart)
        if (waiting->GetTag() == tag)
            return waiting.get();
    return nullptr;
}

void vekGageComparator::PlaceWaiting()
{
    std::deque<std::unique_ptr<vekIPPCxDataCmdBase>> waiting;
    waiting.swap(m_nextPart);
    for (std::unique_ptr<vekIPPCxDataCmdBase>& command : waiting)
    {
        // One that again finds the part taken waits for the one after.
        if (!m_nextPart.empty() || IsPartTaken())
        {
            m_nextPart.push_back(std::move(command));
            continue;
        }
        // Its error is its own: what the server sends for it goes no further.
        const vekError ended = EndPartBefore(*command);
        if (ended.IsError())
        {
            ReportError(command->GetTag(), ended);
            NoteEndedTag(command->GetTag());
            continue;
        }
        vekError refusal;
        if (m_masterAlignment.GetCount() >= 1)
        {
            const Slot slot = PlaceAlignment(m_measureAlignment, command, refusal);
            if (slot == Slot::Recorded)
                continue;
            if (slot == Slot::Refused)
            {
                // Its error is queued for its tag; what the server sends for it goes no further.
                NoteEndedTag(command->GetTag());
                continue;
            }
        }
        FollowCommand(std::move(command), refusal, false);
    }
}

vekGageComparator::Slot vekGageComparator::PlaceAlignment(vekIPPCxCmdMGR& recording,
                                                          std::unique_ptr<vekIPPCxDataCmdBase>& command, vekError& refusal)
{
    const int tag = command->GetTag();
    const vekVPointCO& nominals = command->GetMeasurementConst()->GetNominals();
    vekIPPCxBase* sameTag = recording.Find(tag);
    if ((sameTag != nullptr && sameTag->GetState() != vekIPPCxBase::STATE_COMPLETE) || GetCommandMGR().Find(tag) != nullptr)
    {
        ReportError(tag, vekError(vekIPPCxBase::ERROR_TAG_QUEUED, "Tag already exists in queue, not added"));
        return Slot::Refused;
    }
    // A retry of a failed alignment command takes its slot, under any tag.
    for (int i = 0; i < recording.GetCount(); ++i)
    {
        const auto* held = static_cast<const vekIPPCxDataCmdBase*>(recording.GetAt(i));
        if (held->IsValid() || held->GetState() != vekIPPCxBase::STATE_COMPLETE || held->GetMeasurementConst() == nullptr ||
            !IsSameNominals(nominals, held->GetMeasurementConst()->GetNominals()))
            continue;
        if (!recording.ReplaceAt(i, command.get()))
            break;
        command.release(); // the recording holds it now
        ForgetEndedTag(tag);
        return Slot::Recorded;
    }
    if (&recording == &m_measureAlignment)
    {
        const int next = recording.GetCount();
        const int count = m_masterAlignment.GetCount();
        if (next >= count)
            return Slot::NotAlignment;
        const auto* wanted = static_cast<const vekIPPCxDataCmdBase*>(m_masterAlignment.GetAt(next));
        if (wanted->GetMeasurementConst() == nullptr || !IsSameNominals(nominals, wanted->GetMeasurementConst()->GetNominals()))
        {
            vekString hint;
            hint.Format("Alignment differs from Master: alignment command %d of %d is measured first", next + 1, count);
            refusal = vekError(ERROR_SEQUENCE, hint);
            return Slot::NotAlignment;
        }
    }
    recording.Add(command.release()); // the recording holds it now
    ForgetEndedTag(tag);
    return Slot::Recorded;
}

vekIPPCxCmdMGR* vekGageComparator::FindAlignmentOf(int tag)
{
    for (vekIPPCxCmdMGR* recording : {&m_measureAlignment, &m_masterAlignment})
    {
        const vekIPPCxBase* command = recording->Find(tag);
        if (command != nullptr && command->GetState() != vekIPPCxBase::STATE_COMPLETE)
            return recording;
    }
    return nullptr;
}

vekCMPAnswer vekGageComparator::Response(int tag, const char* text)
{
    if (FollowAbortedTag(tag, vekString(text == nullptr ? "" : text)))
        return vekCMPAnswer::Captured;
    if (vekIPPCxDataCmdBase* waiting = FindWaiting(tag))
    {
        if (text != nullptr && text[0] == '&')
            return waiting->OnResponse(vekString(text));
        // The server measures it before the part ahead of it has ended: it has no place.
        for (auto at = m_nextPart.begin(); at != m_nextPart.end(); ++at)
            if (at->get() == waiting)
            {
                std::unique_ptr<vekIPPCxDataCmdBase> command = std::move(*at);
                m_nextPart.erase(at);
                FollowCommand(std::move(command),
                              vekError(ERROR_SEQUENCE, "Measured before the part ahead of it ended"), false);
                break;
            }
    }
    vekIPPCxCmdMGR* recording = FindAlignmentOf(tag);
    const vekCMPAnswer result = recording != nullptr
                                    ? FollowAlignment(*recording, tag, vekString(text == nullptr ? "" : text))
                                    : vekComparator::Response(tag, text);
    const vekError error = AdvanceCycle();
    FinishPendingEnd();
    if (error.IsOk())
        return result;
    ReportError(tag, error);
    // The error goes out with the tag's replies: a result that lets the server's line pass
    // would leave it queued.
    return (result == vekCMPAnswer::Answered || result == vekCMPAnswer::Error || result == vekCMPAnswer::Compared)
               ? result
               : vekCMPAnswer::Error;
}

vekCMPAnswer vekGageComparator::FollowAlignment(vekIPPCxCmdMGR& recording, int tag, const vekString& line)
{
    auto* command = static_cast<vekIPPCxDataCmdBase*>(recording.Find(tag));
    // A failed alignment command: its error went on once; nothing more of it but "%".
    if (!command->IsValid() && line.GetAt(0) != '%')
        return vekCMPAnswer::Captured;
    const vekCMPAnswer result = command->OnResponse(line);
    if (result == vekCMPAnswer::Compared)
        command->ReportMeasuredPoints();
    if (command->IsValid())
        return result;
    // An error ends the command whether or not the server completes it after; what the
    // server still sends for it goes no further, in this part or the next.
    if (line.GetAt(0) == '!')
    {
        command->vekIPPCxBase::OnComplete();
        NoteEndedTag(tag);
    }
    return result;
}

vekError vekGageComparator::AdvanceCycle()
{
    const vekCMPStateInfo end = Info(vekComparatorState::MEASURE, vekComparatorAction::END);
    const vekCMPStateInfo start = Info(vekComparatorState::MEASURE, vekComparatorAction::START);
    vekError error;
    if (IsMeasureAlignmentComplete())
    {
        error = EndMeasureAlignment(end);
        if (error.IsOk())
            error = StartMeasure(start);
    }
    if (error.IsOk() && IsMeasureComplete())
    {
        error = EndMeasure(end);
        if (error.IsOk())
            error = StartMeasure(start);
        if (error.IsOk())
            PlaceWaiting();
    }
    // A part with failed commands stays for their retries: the commands that waited for it
    // are placed as they would be sent now, one at a time.
    else if (error.IsOk() && HasFailedRest() && !m_nextPart.empty())
        PlaceWaiting();
    return error;
}

vekCMPAnswer vekGageComparator::OnReportFormat(vekIPPCxOnReportBase& report, vekTokenCO& serverFormat)
{
    for (const RequiredField& field : REQUIRED_FIELDS)
        if (!serverFormat.HasCategory(field.category))
            serverFormat.Add(new vekToken(field.text, field.category));
    return report.SendToServer(serverFormat);
}
