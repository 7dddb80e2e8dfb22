/*
 * Hands out the stored module records one at a time and rewinds when it reports the end.
 */
#include "vekProcessModuleList.h"

#include "vekProcessInfo.h"

void vekProcessModuleList::Reset()
{
    m_modules.clear();
    m_cursor = 0;
    m_status = 0;
}

bool vekProcessModuleList::NextModule(ModuleRecord& record)
{
    m_status = 0;
    const int count = GetCount();
    // Clear empties the list but leaves the cursor, so a walk cut short by it arrives here until
    // Reset rewinds.
    if (m_cursor > count) {
        m_status = vekProcessInfo::STATUS_BEYOND_LIST;
        return false;
    }
    if (m_cursor == count) {
        m_status = vekProcessInfo::STATUS_END;
        m_cursor = 0;
        return false;
    }
    record = m_modules[static_cast<std::size_t>(m_cursor++)];
    return true;
}
