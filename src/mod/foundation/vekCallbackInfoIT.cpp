/*
 * Iterates over a private copy of the records, so handling one may add to or empty the source
 * collection without disturbing the walk.
 */
#include "vekCallbackInfoIT.h"

#include "vekCallbackInfo.h"

vekCallbackInfoIT::vekCallbackInfoIT(vekCallbackInfoCO* records, int mode)
    : vekIterator(records, mode)
{
    if (!records)
        return;
    m_snapshot.Assign(*records);
    // Emptying must follow the copy, or the pending records would be lost.
    if (mode & TAKE_ALL)
        records->Reset();
}

vekCallbackInfoIT::~vekCallbackInfoIT() = default;

int vekCallbackInfoIT::Reset()
{
    m_forwardIndex = -1;
    return m_snapshot.GetCount();
}

bool vekCallbackInfoIT::Next()
{
    // The index stops at the count, so further calls past the end keep answering false.
    if (m_forwardIndex < m_snapshot.GetCount())
        ++m_forwardIndex;
    return m_forwardIndex < m_snapshot.GetCount();
}

vekCallbackInfo& vekCallbackInfoIT::GetCurrent()
{
    return m_snapshot.GetAt(m_forwardIndex);
}

const vekCallbackInfo& vekCallbackInfoIT::GetCurrent() const
{
    return m_snapshot.GetAt(m_forwardIndex);
}

bool vekCallbackInfoIT::IsValidIndex(int index) const
{
    return index >= 0 && index < m_snapshot.GetCount();
}
