#pragma once
// The gauge's comparator: as the comparator, with alignment. Parts sit in a fixture whose
// position changes slightly from part to part, so each part is first aligned with the
// measuring commands recorded while the master was aligned (action Align). A measure run
// begins with a measure alignment that repeats them, switches to the measure run by itself
// when the alignment is complete, and after a full part (as many measurements as the
// master) ends and starts the next part's alignment. Every report format the client sets up
// is extended, towards the server, by the fields the comparator needs.
//
// Errors of the automatic end and start steps are sent to the client under the tag of the
// reply that caused them, with the replies that reply releases.
//
// A measuring command takes its place in the cycle when it arrives, so commands sent in one
// write are placed as they would be one at a time: while the part's alignment is not
// recorded in full, the next alignment command of the master's (its nominal points checked);
// then the measure run's places (as the comparator places them). A retry of a failed
// alignment command takes its slot again. A command that fits nowhere is refused (2019) and
// the cycle does not move. A command that comes while every slot and place of the part is
// taken and some of its commands are still at the server belongs to the next part: it goes
// to the server at once and takes its place once the part has ended, as it would sent one
// at a time. A part ends once every place is taken and every command ended well. One with a
// failed command (an error, no data, an abort, wherever it sits in the part) stays while the
// commands that come measure its failed commands again: a retry takes the failed command's
// slot or place; the first command that is no such retry ends the part and begins the next.
// A part whose alignment failed (an alignment command ended with an error, or was aborted,
// and was not measured again) is not compared: each of its measuring commands is answered
// 2019 naming the failed alignment command, until it is measured again.

#include "vekComparator.h"
#include "vekGageCMPStateMGR.h"

#include <deque>
#include <memory>

class vekGageComparator : public vekComparator
{
public:
    // Becomes the current comparator.
    vekGageComparator();
    ~vekGageComparator() override;

    // A gauge comparator when there is no comparator; nothing otherwise.
    static void CreateInstance();

    // Align goes to OnAlign, anything else as the comparator.
    vekError HandleAction(const vekYQCompareInfo& request) override;
    // With alignment commands recorded and not yet repeated: the measure alignment.
    vekError StartMeasure(const vekCMPStateInfo& info) override;
    // As the comparator; the measure alignment commands are then deleted.
    vekError EndMeasure(const vekCMPStateInfo& info) override;
    // Deletes both alignment recordings and ends any recording, then as the comparator.
    void ResetAll() override;
    // Deletes the part's alignment recording and the commands waiting for the next part, then
    // as the comparator: the run started after it aligns its part afresh.
    void ResetMeasure() override;
    vekGageCMPStateMGR& GetStateMGR() override { return m_gageStateMGR; }
    const vekGageCMPStateMGR& GetStateMGR() const override { return m_gageStateMGR; }
    // Ends the master alignment when one is held; otherwise as the handler.
    vekError OnEnd(const vekYQCompareInfo& request) override;
    // As the handler; a Reset of the master alignment run also deletes what it recorded, so
    // the master started after it has no alignment unless aligned again.
    vekError OnReset(const vekYQCompareInfo& request) override;
    vekCMPAnswer Response(int tag, const char* text) override;
    // For a command the master does not hold while the gauge holds no master alignment (an
    // alignment command after a restart or a full Reset): that the gauge holds none, and how
    // to record it again.
    vekString GetNoPlaceHint(const vekVPointCO& nominals) const override;
    // Align in state Master starts the master alignment; 2008 in any other state.
    virtual vekError OnAlign(const vekYQCompareInfo& request);

    vekError StartMasterAlignment(const vekCMPStateInfo& info);
    vekError EndMasterAlignment(const vekCMPStateInfo& info);
    vekError StartMeasureAlignment(const vekCMPStateInfo& info);
    vekError EndMeasureAlignment(const vekCMPStateInfo& info);
    void ClearMasterAlignment() { m_masterAlignment.Clear(); }
    void ClearMeasureAlignment() { m_measureAlignment.Clear(); }
    // The recording in progress; null when none.
    vekIPPCxCmdMGR* GetCurrentAlignment() const { return m_currentAlignment; }
    void SetCurrentAlignment(vekIPPCxCmdMGR* alignment) { m_currentAlignment = alignment; }
    const vekIPPCxCmdMGR& GetMasterAlignment() const { return m_masterAlignment; }
    const vekIPPCxCmdMGR& GetMeasureAlignment() const { return m_measureAlignment; }

    // In a measure run: fewer measure than master alignment commands; else: aligning.
    bool IsCapturingAlignment() const;
    // Master alignment commands exist and the measure alignment has another count.
    bool NeedsMeasureAlignment() const;
    // Measure alignment held, as many commands as the master's, every one complete.
    bool IsMeasureAlignmentComplete() const;
    // Measure run held, as many measuring commands as the (non-empty) master, all complete
    // and none failed, with the part's alignment sound.
    bool IsMeasureComplete() const;
    // Measure run held, every slot and place of the part taken and ended, some failed: the
    // part waits for retries of its failed commands.
    bool HasFailedRest() const;
    // As the comparator, but a part whose alignment failed is not compared (2019).
    // The tag of the part's first failed alignment command; -1 while the alignment is sound.
    int GetFailedAlignmentTag() const;
    vekError CompareMeasurement(vekMeasurement& measurement, int place) override;
    // In a measure run: every alignment slot and place of the part is taken and some of its
    // commands are still at the server.
    bool IsPartTaken() const;
    // Also the alignment commands at the server and the commands waiting for the next part.
    bool HasOpenCommands() const override;
    // As the comparator; alignment commands the server will not finish fail the part's
    // alignment, and a part or alignment the abort completed ends as one that completed.
    // With the session, a master alignment being recorded is dropped, and the next part is
    // aligned afresh.
    void EndCommands(bool sessionEnded) override;

protected:
    vekCMPAnswer OnDataCommand(int tag, const vekString& name, const vekString& arguments) override;
    // Appends X(), Y(), Z(), IJK() and ER() where missing to the server's format and sends
    // the report command with it to the server (Captured).
    vekCMPAnswer OnReportFormat(vekIPPCxOnReportBase& report, vekTokenCO& serverFormat) override;

private:
    vekGageCMPStateMGR m_gageStateMGR;
    vekIPPCxCmdMGR m_masterAlignment;
    vekIPPCxCmdMGR m_measureAlignment;
    vekIPPCxCmdMGR* m_currentAlignment = nullptr;
    // Commands that came behind a part whose commands were all taken and not all ended, in
    // the order they came: at the server, waiting for the next part.
    std::deque<std::unique_ptr<vekIPPCxDataCmdBase>> m_nextPart;

    // The request applied; on success the recording (emptied; a master alignment after a
    // full reset) becomes the current one, or none, and the message is queued.
    vekError SwitchRecording(const vekCMPStateInfo& info, vekIPPCxCmdMGR* recording, const char* message);
    // A part's alignment complete: its measure run; a part complete: the next part. The
    // first error of the end and start steps.
    vekError AdvanceCycle();
    // A reply to a command of an alignment recording.
    vekCMPAnswer FollowAlignment(vekIPPCxCmdMGR& recording, int tag, const vekString& line);
    // The recording that holds an unfinished command of the tag; null when none does.
    vekIPPCxCmdMGR* FindAlignmentOf(int tag);
    // Places the command in the recording: in the slot of a failed command it repeats, else
    // (while a measure alignment is short of the master's) in the next slot when it repeats
    // the master's alignment command there, or behind the others while the master alignment
    // is recorded. Answers Recorded, Refused (the error queued for the tag) or NotAlignment
    // (with the refusal its completion gets when it is not the next alignment command).
    enum class Slot
    {
        Recorded,
        Refused,
        NotAlignment
    };
    // The command waits for the next part (Followed or Captured as it goes to the server);
    // 2018 for a tag still in use.
    vekCMPAnswer WaitForNextPart(std::unique_ptr<vekIPPCxDataCmdBase> command);
    // The commands waiting for the next part take their places in it, in order.
    void PlaceWaiting();
    // Whether the command measures a failed alignment command or failed place of the part
    // again.
    bool IsRetryOfFailed(const vekIPPCxDataCmdBase& command) const;
    // A command that is no retry of the part's failed commands ends the part (HasFailedRest)
    // and begins the next; the error of the end and start steps.
    vekError EndPartBefore(const vekIPPCxDataCmdBase& command);
    // The waiting command of the tag; null when none.
    vekIPPCxDataCmdBase* FindWaiting(int tag) const;
    Slot PlaceAlignment(vekIPPCxCmdMGR& recording, std::unique_ptr<vekIPPCxDataCmdBase>& command, vekError& refusal);
};
