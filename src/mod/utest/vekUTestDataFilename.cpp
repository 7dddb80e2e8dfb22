/*
 * A path string that remembers its test, which must outlive any SetFileName call.
 */
#include "vekUTestDataFilename.h"

#include "vekUTest.h"

vekUTestDataFilename::vekUTestDataFilename(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name)), m_test(test)
{
}

void vekUTestDataFilename::SetFileName(const char* name)
{
    vekString::operator=(m_test->GetDataFilePath(name));
}
