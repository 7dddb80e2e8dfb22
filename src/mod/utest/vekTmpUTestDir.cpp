/*
 * Makes a scratch folder for a test and fills it on request. The constructor records which parent
 * folders it had to create, and the destructor uses that record to clean up. CreateFile relies on
 * CreateSubDir for its folders, and the list forms call the single ones entry by entry.
 */
#include "vekTmpUTestDir.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

// m_name must stay declared before m_newFolders, whose initializer reads it.
vekTmpUTestDir::vekTmpUTestDir(vekUTest* test, const vekFileName& name)
    : m_name(test->GetScratchFilePath(name.GetFullName())),
      m_newFolders(vekUTestScratchFolder::MakeFoldersTo(m_name.GetFullName()))
{
    if (!DirectoryExists(m_name))
        MakeDir(m_name);
}

vekTmpUTestDir::~vekTmpUTestDir()
{
    // The tree goes first, because the recorded parents can only be empty once it is gone.
    DeleteDirectoryTree(m_name);
    vekUTestScratchFolder::RemoveEmptyFolders(m_newFolders);
}

bool vekTmpUTestDir::CreateSubDir(const vekFileName& relative)
{
    const vekString full = m_name.GetAppended(relative);
    if (!MakeDir(full))
    {
        // Level by level from this folder down; a level that exists already is fine.
        vekStringArray levels;
        // For "a/b" this tries a, then a/b, each below this folder.
        relative.GetLevels(levels);
        vekFileName level(m_name);
        for (int i = 0; i < levels.GetCount(); ++i)
        {
            level.AppendPath(levels.GetString(i));
            MakeDir(level);
        }
    }
    // Existence decides, not MakeDir's result, so a folder already there counts as success.
    return DirectoryExists(full);
}

bool vekTmpUTestDir::CreateFile(const vekFileName& relative)
{
    if (!relative.GetPath().IsEmpty())
        CreateSubDir(vekFileName(relative.GetPath()));
    const vekFileName full(m_name.GetAppended(relative));
    {
        // The inner scope ends the vekFile before the path is checked.
        vekFile file(full);
    }
    return full.IsFile();
}

bool vekTmpUTestDir::CreateSubDirs(const vekStringArray& relatives)
{
    // The call stands left of &&, so an earlier failure skips no entry; an empty list gives true.
    bool all = true;
    for (int i = 0; i < relatives.GetCount(); ++i)
        all = CreateSubDir(vekFileName(relatives.GetString(i))) && all;
    return all;
}

bool vekTmpUTestDir::CreateFiles(const vekStringArray& relatives)
{
    bool all = true;
    for (int i = 0; i < relatives.GetCount(); ++i)
        all = CreateFile(vekFileName(relatives.GetString(i))) && all;
    return all;
}
