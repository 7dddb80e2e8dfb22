#include "vekRefCountedBase.h"

#include "vekCastError.h"

void vekRefCountedBase::AddRef()
{
    __atomic_fetch_add(&m_refCount, 1, __ATOMIC_RELAXED);
}

void vekRefCountedBase::Release()
{
    int32_t count = __atomic_load_n(&m_refCount, __ATOMIC_RELAXED);
    do
    {
        if (count <= 0)
        {
            // An unowned or already released object: never deleted here, so it is never freed twice.
            ReportCastError(vekSourceName(__FILE__), __LINE__, vekRELEASE_WITHOUT_REFERENCE);
            if (count > INT32_MIN)
                __atomic_fetch_sub(&m_refCount, 1, __ATOMIC_RELAXED);
            return;
        }
    } while (!__atomic_compare_exchange_n(&m_refCount, &count, count - 1, true, __ATOMIC_ACQ_REL, __ATOMIC_RELAXED));
    if (count == 1)
        delete this;
}
