/*
 * Keeps the latest modification time seen as a running maximum; times of zero or below never win.
 */
#include "vekFindNewestFileHDLR.h"

#include "vekFileUtils.h"

vekFindNewestFileHDLR::vekFindNewestFileHDLR() = default;

bool vekFindNewestFileHDLR::HandleFile(const vekString& path)
{
    const int64_t time = GetModificationTime(path);
    if (time <= m_newestTime)
        return false;
    m_newestTime = time;
    m_newestFile = vekFileName(path);
    return true;
}
