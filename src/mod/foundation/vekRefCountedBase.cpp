#include "vekRefCountedBase.h"

#include "vekCastError.h"

void vekRefCountedBase::AddRef()
{
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void vekRefCountedBase::Release()
{
    int32_t count = m_refCount.load(std::memory_order_relaxed);
    do
    {
        if (count <= 0)
        {
            // An unowned or already released object: never deleted here, so it is never freed twice.
            ReportCastError(vekSourceName(__FILE__), __LINE__, vekRELEASE_WITHOUT_REFERENCE);
            if (count > INT32_MIN)
                m_refCount.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
    } while (!m_refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel, std::memory_order_relaxed));
    if (count == 1)
        delete this;
}
