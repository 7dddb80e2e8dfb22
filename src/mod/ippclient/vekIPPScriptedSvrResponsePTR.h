#pragma once
// A shared holder of one session record; the record goes with its last holder.

#include "vekSmartPTR.h"

class vekIPPScriptedSvrResponse;

class vekIPPScriptedSvrResponsePTR : public vekSmartPTR
{
public:
    // Takes a reference on the record (null allowed).
    vekIPPScriptedSvrResponsePTR(vekIPPScriptedSvrResponse* record = nullptr);
    vekIPPScriptedSvrResponsePTR(const vekIPPScriptedSvrResponsePTR& other);
    vekIPPScriptedSvrResponsePTR& operator=(const vekIPPScriptedSvrResponsePTR& other);
    ~vekIPPScriptedSvrResponsePTR() override;

    // A new holder on the heap of the same record; the caller deletes it.
    vekIPPScriptedSvrResponsePTR* Clone() const override;

    vekIPPScriptedSvrResponse* Get() const { return m_record; }
    vekIPPScriptedSvrResponse* operator->() const { return m_record; }

private:
    vekIPPScriptedSvrResponse* m_record;
};
