/*
 * Rebuilds a source tree below the target root: each path handed in is mapped, then its folder is
 * made or its file copied. One failure stays in m_ok for good.
 */
#include "vekCopyHandler.h"

#include "vekFileUtils.h"
#include "vekPathUtils.h"

vekFile::vekCopyHandler::vekCopyHandler(const char* sourceRoot, const char* targetRoot)
    : m_sourceRoot(sourceRoot)
    , m_targetRoot(targetRoot)
{
    if (!DirectoryExists(m_targetRoot) && !MakeDir(m_targetRoot))
        m_ok = false;
}

bool vekFile::vekCopyHandler::HandleDirectory(const vekString& path)
{
    const vekString target = Map(path);
    if (!DirectoryExists(target) && !MakeDir(target))
        m_ok = false;
    return m_ok;
}

bool vekFile::vekCopyHandler::HandleFile(const vekString& path)
{
    if (!CopyFileTo(path, Map(path), true))
        m_ok = false;
    return m_ok;
}

vekString vekFile::vekCopyHandler::Map(const vekString& path) const
{
    const int at = m_sourceRoot.IsEmpty() ? -1 : path.Find(m_sourceRoot);
    if (at < 0)
        return path;
    // With roots "/a" and "/b", "/a/x.txt" gives at = 0 and becomes "/b/x.txt".
    vekString mapped(path.GetString(), at);
    mapped += m_targetRoot;
    mapped += path.GetString() + at + m_sourceRoot.Length();
    return mapped;
}
