/*
 * Keeps a typed copy of the pointer beside the counted one in vekSmartPTR. The base does the
 * reference counting, so m_record is never released here.
 */
#include "vekIPPScriptedSvrResponsePTR.h"

#include "vekIPPScriptedSvrResponse.h"

vekIPPScriptedSvrResponsePTR::vekIPPScriptedSvrResponsePTR(vekIPPScriptedSvrResponse* record)
    : vekSmartPTR(record)
    , m_record(record)
{
}

vekIPPScriptedSvrResponsePTR::vekIPPScriptedSvrResponsePTR(const vekIPPScriptedSvrResponsePTR& other)
    : vekSmartPTR(other)
    , m_record(other.m_record)
{
}

vekIPPScriptedSvrResponsePTR& vekIPPScriptedSvrResponsePTR::operator=(const vekIPPScriptedSvrResponsePTR& other)
{
    vekSmartPTR::operator=(other);
    // Must follow each change of the base's pointer, or Get would answer a record this holder no
    // longer keeps.
    m_record = other.m_record;
    return *this;
}

vekIPPScriptedSvrResponsePTR::~vekIPPScriptedSvrResponsePTR() = default;

vekIPPScriptedSvrResponsePTR* vekIPPScriptedSvrResponsePTR::Clone() const
{
    return new vekIPPScriptedSvrResponsePTR(*this);
}
