#pragma once
// Loads a library that is needed only by what some runs use (media, printers, stylesheets) when
// that is first needed, so that the loader need not map it and bind its symbols at every start,
// and binds its functions and variables by name.

#include <string>

namespace platform {

// Loads the library of this file name for the rest of the process: it is never unloaded, so
// what was bound from it stays valid for every copy of the code that bound it. Null, with the
// loader's reason in error, when it cannot be loaded.
void* LoadLibraryForProcess(const char* fileName, std::string& error);

// The address of the library's symbol of that name; null when it has none.
void* FindSymbol(void* library, const char* name);

// The function pointer takes the address of the library's function of that name. False, with
// the pointer null, when the library has no such symbol.
template <typename Function>
bool BindFunction(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(FindSymbol(library, name));
    return function != nullptr;
}

// The pointer takes the address of the library's variable of that name. False, with the
// pointer null, when the library has no such symbol.
template <typename Variable>
bool BindVariable(void* library, const char* name, Variable*& variable)
{
    variable = static_cast<Variable*>(FindSymbol(library, name));
    return variable != nullptr;
}

} // namespace platform
