#pragma once
// A shared holder of a vekVPointCO: each holder keeps one reference, and the collection is
// deleted with the release of the last one.

#include "vekSmartPTR.h"

class vekVPointCO;

class vekVPointCOPTR : public vekSmartPTR
{
public:
    // Takes a reference on the collection (null allowed).
    vekVPointCOPTR(vekVPointCO* collection = nullptr);
    vekVPointCOPTR(const vekVPointCOPTR& other);
    vekVPointCOPTR& operator=(const vekVPointCOPTR& other);
    ~vekVPointCOPTR() override;

    // A new holder on the heap with a further reference to the same collection; the caller
    // deletes it.
    vekVPointCOPTR* Clone() const override;

    vekVPointCO* Get() const { return m_collection; }
    vekVPointCO* operator->() const { return m_collection; }
    vekVPointCO& operator*() const { return *m_collection; }

private:
    vekVPointCO* m_collection;
};
