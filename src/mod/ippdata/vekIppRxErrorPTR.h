#pragma once
// A shared holder of one parsed I++ error: each holder keeps one reference, and the error
// is deleted with the release of the last one.

#include "vekSmartPTR.h"

class vekIppRxError;

class vekIppRxErrorPTR : public vekSmartPTR
{
public:
    // Takes a reference on the error (null allowed): a new error has none, so the first
    // holder becomes its owner.
    vekIppRxErrorPTR(vekIppRxError* error = nullptr);
    vekIppRxErrorPTR(const vekIppRxErrorPTR& other);
    vekIppRxErrorPTR& operator=(const vekIppRxErrorPTR& other);
    ~vekIppRxErrorPTR() override;

    // A new holder on the heap with a further reference to the same error; the caller
    // deletes it.
    vekIppRxErrorPTR* Clone() const override;

    vekIppRxError* Get() const { return m_error; }
    vekIppRxError* operator->() const { return m_error; }

private:
    vekIppRxError* m_error;
};
