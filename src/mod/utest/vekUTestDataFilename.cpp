#include "vekUTestDataFilename.h"

#include "vekFileUtils.h"
#include "vekUTest.h"

namespace
{
// Access modes of SetFileAccess.
const int kWritable = 2;
const int kReadOnly = 4;
} // namespace

vekUTestDataFilename::vekUTestDataFilename(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name)), m_test(test)
{
    m_changed = SetFileAccess(GetString(), kWritable);
}

vekUTestDataFilename::~vekUTestDataFilename()
{
    Release();
}

void vekUTestDataFilename::SetFileName(const char* name)
{
    const vekString path = m_test->GetDataFilePath(name);
    Release();
    vekString::operator=(path);
}

void vekUTestDataFilename::Release()
{
    if (FileExists(GetString()))
        m_changed = SetFileAccess(GetString(), kReadOnly);
}
