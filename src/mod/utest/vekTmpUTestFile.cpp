/*
 * Ties a scratch file to an object that is itself the path string; each read, write or copy works
 * on that path afresh and keeps no file open in between.
 */
#include "vekTmpUTestFile.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

// The base string is built first, so GetString() already gives the path when the folders are made.
vekTmpUTestFile::vekTmpUTestFile(vekUTest* test, const char* name)
    : vekString(test->GetScratchFilePath(name)), m_newFolders(vekUTestScratchFolder::MakeFoldersTo(GetString()))
{
    RemoveFile(GetString());
}

vekTmpUTestFile::~vekTmpUTestFile()
{
    RemoveFile(GetString());
    // What was made on the way to the file goes with it.
    vekUTestScratchFolder::RemoveEmptyFolders(m_newFolders);
}

vekString vekTmpUTestFile::ReadText() const
{
    vekString text;
    vekFile file(GetString(), 'r');
    file.ReadAll(text);
    return text;
}

bool vekTmpUTestFile::WriteText(const char* text) const
{
    vekFile file(GetString(), 'w');
    const vekString content(text);
    // A short write counts as failure too.
    return file.WriteAll(content) == content.Length();
}

bool vekTmpUTestFile::CopyFrom(vekUTest* test, const char* dataName) const
{
    return CopyFileTo(test->GetDataFilePath(dataName), GetString(), true);
}
