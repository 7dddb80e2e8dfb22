#pragma once
// Binds a function of a library that the platform layer loads itself when first needed (so
// that the loader need not map and bind it at every start): the function pointer takes the
// address of the library's symbol of that name. False, with the pointer null, when the library
// has no such symbol.

#include <dlfcn.h>

namespace platform {

template <typename Function>
bool BindFunction(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace platform
