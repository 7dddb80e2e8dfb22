#include "vekTmpUTestFile.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekUTest.h"

#include <filesystem>
#include <system_error>

vekTmpUTestFile::vekTmpUTestFile(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name))
{
    RemoveFile(GetString());
    std::error_code error;
    for (std::filesystem::path folder = std::filesystem::path(GetString()).parent_path();
         !folder.empty() && folder != folder.root_path() && !std::filesystem::exists(folder, error);
         folder = folder.parent_path())
        m_newFolders.push_back(folder.string());
}

vekTmpUTestFile::~vekTmpUTestFile()
{
    RemoveFile(GetString());
    // What the test made on the way to the file goes with it: remove() leaves a folder that
    // still holds something.
    std::error_code error;
    for (const std::string& folder : m_newFolders)
        std::filesystem::remove(folder, error);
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
    return file.WriteAll(content) == content.Length();
}
