/*
 * Carries an outcome by value while its optional detail object is shared by reference count. A
 * result that holds a detail object owns one reference to it, taken in SetErrorRep and given back
 * in ReleaseErrorRep. The setters differ in reach: assigning a code changes nothing else, while
 * SetCode also drops the detail object.
 */
#include "vekError.h"

#include "vekErrorRep.h"

vekError::vekError(int32_t code)
    : m_code(code)
{
}

vekError::vekError(int32_t code, vekErrorRep* rep)
    : m_code(code)
{
    SetErrorRep(rep);
}

vekError::vekError(int32_t code, const vekString& hint)
    : m_code(code)
    , m_hint(hint)
{
}

vekError::vekError(const vekError& other)
    : m_code(other.m_code)
    , m_extErrorCode(other.m_extErrorCode)
    , m_hint(other.m_hint)
{
    // Most results hold no detail object: they cost no call here or in the destructor.
    if (other.m_errorRep != nullptr)
        SetErrorRep(other.m_errorRep);
}

vekError& vekError::operator=(const vekError& other)
{
    Assign(other);
    m_extErrorCode = other.m_extErrorCode;
    return *this;
}

vekError& vekError::operator=(int32_t code)
{
    m_code = code;
    return *this;
}

void vekError::Assign(const vekError& other)
{
    if (&other == this)
        return;
    m_code = other.m_code;
    m_hint = other.m_hint;
    SetErrorRep(other.m_errorRep);
}

void vekError::SetCode(int32_t code)
{
    m_code = code;
    ReleaseErrorRep();
}

void vekError::SetErrorRep(vekErrorRep* rep)
{
    // The new reference first, so that setting the held object again never frees it.
    if (rep)
        rep->AddRef();
    ReleaseErrorRep();
    m_errorRep = rep;
}

void vekError::ReleaseErrorRep()
{
    vekErrorRep* rep = m_errorRep;
    // Cleared before Release, so the member never points to an object that Release may have freed.
    m_errorRep = nullptr;
    if (rep)
        rep->Release();
}

bool vekError::IsEqual(const vekError& other) const
{
    // Detail objects compare by address: two separate ones with the same contents make the results
    // unequal.
    return m_code == other.m_code && m_extErrorCode == other.m_extErrorCode && m_errorRep == other.m_errorRep &&
           m_hint == other.m_hint;
}
