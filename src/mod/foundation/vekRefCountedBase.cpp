#include "vekRefCountedBase.h"

#include "vekCastError.h"

vekRefCountedBase::vekRefCountedBase() = default;

vekRefCountedBase::vekRefCountedBase(const vekRefCountedBase&)
{
}

vekRefCountedBase& vekRefCountedBase::operator=(const vekRefCountedBase&)
{
    return *this;
}

vekRefCountedBase::~vekRefCountedBase() = default;

void vekRefCountedBase::AddRef()
{
    ++m_refCount;
}

void vekRefCountedBase::Release()
{
    if (m_refCount <= 0)
    {
        // An unowned or already released object: never deleted here, so it is never freed twice.
        ReportCastError(vekSourceName(__FILE__), __LINE__, vekRELEASE_WITHOUT_REFERENCE);
        if (m_refCount > INT32_MIN)
            --m_refCount;
        return;
    }
    if (--m_refCount == 0)
        delete this;
}
