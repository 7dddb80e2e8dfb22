#include "plBindFunction.h"

#include <dlfcn.h>

namespace platform {

void* LoadLibraryForProcess(const char* fileName, std::string& error)
{
    dlerror();
    // Its own symbols stay its own: nothing else in the process binds to them by accident.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : std::string(fileName) + ": cannot be loaded";
    }
    return library;
}

void* FindSymbol(void* library, const char* name)
{
    return library != nullptr ? dlsym(library, name) : nullptr;
}

} // namespace platform
