#pragma once
// Corrects the items of measured data by a list of reference errors, one per item: each
// valid item's touch and approach points move back along its error's vector by the error's
// value; an item whose reference error is not valid is rejected.
//
// The error status belongs to one call: Correct clears it first, so a failed call (the
// counts differ: vekMETROLOGY_INVALID_DATA) does not make later calls fail.

#include "vekError.h"

class vekMeasSinglePt;
class vekMeasuredDataCO;
class vekMeasuredError;
class vekMeasuredErrorCO;

class vekMeasuredDataCorrector
{
public:
    // The reference errors are not owned and must outlive the corrector.
    explicit vekMeasuredDataCorrector(const vekMeasuredErrorCO& referenceErrors);
    vekMeasuredDataCorrector(const vekMeasuredDataCorrector&) = delete;
    vekMeasuredDataCorrector& operator=(const vekMeasuredDataCorrector&) = delete;
    virtual ~vekMeasuredDataCorrector();

    // Corrects item i by reference error i; false, nothing corrected and the status code
    // vekMETROLOGY_INVALID_DATA, when the counts differ. Items that are not single points are left.
    virtual bool Correct(vekMeasuredDataCO& data);
    // The item becomes invalid and its measured point the reject point (everything 0,
    // IJKAct 1, Q 100).
    virtual void Reject(vekMeasSinglePt& item);
    // Moves a valid item back by a valid error (errors within 1e-9 of 0 move nothing) or
    // rejects it when the error is not valid. True.
    virtual bool CorrectItem(vekMeasSinglePt& item, const vekMeasuredError& error);

    const vekError& GetError() const { return m_status; }
    const vekMeasuredErrorCO& GetReferenceErrors() const { return m_referenceErrors; }

protected:
    // The rule of CorrectItem with the move's sense given: a valid item moves by sense
    // times the error along the error's vector (errors within 1e-9 of 0 move nothing); an
    // item whose error is not valid is rejected. True.
    bool ShiftItem(vekMeasSinglePt& item, const vekMeasuredError& error, double sense);

private:
    vekError m_status;
    const vekMeasuredErrorCO& m_referenceErrors;
};
