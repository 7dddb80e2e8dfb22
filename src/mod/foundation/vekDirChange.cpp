/*
 * Switches the process's working folder and remembers one folder to return to; later changes keep
 * the first one saved.
 */
#include "vekDirChange.h"

#include "vekPathUtils.h"

vekDirChange::vekDirChange(const char* folder)
    : m_savedDirectory(GetCurrentDirectory())
{
    ChangeTo(folder);
}

vekDirChange::~vekDirChange()
{
    if (!m_savedDirectory.IsEmpty())
        ChangeDirectory(m_savedDirectory);
}

void vekDirChange::ChangeTo(const char* folder)
{
    if (folder == nullptr || *folder == 0)
    {
        m_changed = !m_savedDirectory.IsEmpty() && ChangeDirectory(m_savedDirectory) == 0;
        m_savedDirectory = vekString();
        return;
    }
    // After an empty name has cleared the saved folder, the next change saves afresh.
    if (m_savedDirectory.IsEmpty())
        m_savedDirectory = GetCurrentDirectory();
    m_changed = ChangeDirectory(folder) == 0;
}
