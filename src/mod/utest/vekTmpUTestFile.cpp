#include "vekTmpUTestFile.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekUTest.h"

vekTmpUTestFile::vekTmpUTestFile(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name))
{
    RemoveFile(GetString());
}

vekTmpUTestFile::~vekTmpUTestFile()
{
    RemoveFile(GetString());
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
