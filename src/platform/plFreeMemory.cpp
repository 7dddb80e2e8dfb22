/*
 * Has glibc's malloc_trim release free heap pages, leaving no padding.
 */
#include "plFreeMemory.h"

#include <malloc.h>

namespace platform
{

void FreeMemory::GiveBack()
{
    ::malloc_trim(0);
}

} // namespace platform
