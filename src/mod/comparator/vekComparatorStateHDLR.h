#pragma once
// Dispatch of a comparator request by its action and state: Start, End, Load and Reset go
// to the run operations a concrete comparator implements; an action or state that has no
// operation is refused with code 2002 or 2008 and the request's text. The handler owns one
// state manager; a comparator may answer another through GetStateMGR.

#include "vekComparatorStateMGR.h"
#include "vekError.h"

class vekYQCompareInfo;

class vekComparatorStateHDLR
{
public:
    static constexpr int ERROR_INVALID_ACTION = 2002;

    vekComparatorStateHDLR();
    vekComparatorStateHDLR(const vekComparatorStateHDLR&) = delete;
    vekComparatorStateHDLR& operator=(const vekComparatorStateHDLR&) = delete;
    virtual ~vekComparatorStateHDLR();

    // Start -> OnStart, End -> OnEnd, Load -> OnLoad, Reset -> OnReset; any other action
    // 2002 "Invalid Action, <action>".
    virtual vekError HandleAction(const vekYQCompareInfo& request);

    // The run operations.
    virtual vekError StartMaster(const vekYQCompareInfo& request) = 0;
    virtual vekError EndMaster(const vekCMPStateInfo& info) = 0;
    virtual vekError StartMeasure(const vekCMPStateInfo& info) = 0;
    virtual vekError EndMeasure(const vekCMPStateInfo& info) = 0;
    virtual vekError LoadCalibration(const vekYQCompareInfo& request) = 0;
    virtual vekError LoadMaster(const vekYQCompareInfo& request) = 0;
    virtual void ResetAll() = 0;
    virtual void ResetMaster() = 0;
    virtual void ResetCalibration() = 0;
    virtual void ResetMeasure() = 0;
    virtual void ClearAllData() = 0;
    virtual void ClearMasterData() = 0;
    virtual void ClearCalibrationData() = 0;
    virtual void ClearMeasureData() = 0;

    // The manager that holds the run; the handler's own here.
    virtual vekComparatorStateMGR& GetStateMGR() { return m_stateMGR; }
    virtual const vekComparatorStateMGR& GetStateMGR() const { return m_stateMGR; }

    // By the request's state: Master -> StartMaster, Measure -> StartMeasure; else 2008.
    virtual vekError OnStart(const vekYQCompareInfo& request);
    // Ends the held run (Inactive or the held state may be named); a mismatch or a held
    // state without an end is 2008.
    virtual vekError OnEnd(const vekYQCompareInfo& request);
    // Inactive: the master (when named), then the calibration (when named); Master: the
    // master; Calibrate: the calibration; else 2008.
    virtual vekError OnLoad(const vekYQCompareInfo& request);
    // Master, Calibrate, Measure, Reset: the matching reset, then the request is applied
    // and its result answered; else 2008.
    virtual vekError OnReset(const vekYQCompareInfo& request);

private:
    vekComparatorStateMGR m_stateMGR;
};
