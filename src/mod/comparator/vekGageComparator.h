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
// Every command keeps its place, failed or not: a part ends after as many measuring commands
// as the master holds. A part whose alignment failed (an alignment command ended with an
// error, or was aborted) is not compared: each of its measuring commands is answered 2019
// naming the failed alignment command, and the next part aligns afresh.

#include "vekComparator.h"
#include "vekGageCMPStateMGR.h"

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
    vekGageCMPStateMGR& GetStateMGR() override { return m_gageStateMGR; }
    const vekGageCMPStateMGR& GetStateMGR() const override { return m_gageStateMGR; }
    // Ends the master alignment when one is held; otherwise as the handler.
    vekError OnEnd(const vekYQCompareInfo& request) override;
    vekCMPAnswer Response(int tag, const char* text) override;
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
    // Measure run held, as many measuring commands as the (non-empty) master, all complete.
    bool IsMeasureComplete() const;
    // As the comparator, but a part whose alignment failed is not compared (2019).
    vekError CompareMeasurement(vekMeasurement& measurement, int place) override;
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
    // The first alignment command of the part that failed; -1 while the alignment is sound.
    int m_failedAlignmentTag = -1;

    // The request applied; on success the recording (emptied; a master alignment after a
    // full reset) becomes the current one, or none, and the message is queued.
    vekError SwitchRecording(const vekCMPStateInfo& info, vekIPPCxCmdMGR* recording, const char* message);
    // The end step, then the start step of the next cycle; an error of either is queued for
    // the tag, and the result then releases the tag's replies.
    vekCMPAnswer NextCycle(int tag, vekCMPAnswer result, const vekCMPStateInfo& end, bool endAlignment);
    // The end step and the start step of the next cycle; the first error.
    vekError AdvanceCycle(const vekCMPStateInfo& end, bool endAlignment);
    // A reply to a command of the alignment being recorded.
    vekCMPAnswer FollowAlignment(int tag, const vekString& line);
};
