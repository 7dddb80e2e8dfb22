#include "vekUTestDataFilename.h"

#include "vekFileUtils.h"
#include "vekUTest.h"

#include <filesystem>

namespace
{
// Access modes of SetFileAccess.
const int kWritable = 2;
const int kReadOnly = 4;

bool IsReadOnlyFile(const char* path)
{
    std::error_code error;
    const std::filesystem::perms perms = std::filesystem::status(path, error).permissions();
    return !error && std::filesystem::is_regular_file(path, error) &&
           (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}
} // namespace

vekUTestDataFilename::vekUTestDataFilename(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name)), m_test(test)
{
    Take();
}

void vekUTestDataFilename::Take()
{
    m_wasReadOnly = IsReadOnlyFile(GetString());
    m_changed = m_wasReadOnly && SetFileAccess(GetString(), kWritable);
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
    if (m_wasReadOnly && FileExists(GetString()))
        m_changed = SetFileAccess(GetString(), kReadOnly);
    m_wasReadOnly = false;
}
