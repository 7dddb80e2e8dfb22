#pragma once
// A counted reference to shared method parameters; the last one released deletes them.

#include "vekSmartPTR.h"

class vekMeasMethodParams;

class vekMeasMethodParamsPTR : public vekSmartPTR
{
public:
    // Takes a reference on the parameters (null allowed).
    explicit vekMeasMethodParamsPTR(vekMeasMethodParams* params = nullptr);
    vekMeasMethodParamsPTR(const vekMeasMethodParamsPTR& other);
    vekMeasMethodParamsPTR& operator=(const vekMeasMethodParamsPTR& other);
    void Assign(const vekMeasMethodParamsPTR& other) { *this = other; }
    ~vekMeasMethodParamsPTR() override;

    // A new pointer to the same parameters; the caller deletes it.
    vekMeasMethodParamsPTR* Clone() const override;
    vekMeasMethodParams* Get() const { return m_params; }
    vekMeasMethodParams* operator->() const { return m_params; }
    vekMeasMethodParams& operator*() const { return *m_params; }

private:
    vekMeasMethodParams* m_params;
};
