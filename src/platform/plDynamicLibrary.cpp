/*
 * Wraps the dlopen family around one handle and keeps the last failure as text. Load drops the
 * previous library before opening the next, GetSymbol looks names up in the current one, and the
 * destructor unloads, so addresses from GetSymbol must not be used after that.
 */
#include "plDynamicLibrary.h"

#include <cctype>
#include <dlfcn.h>

namespace platform {

namespace {

// dlerror also clears the pending message, so it can be read only once per failure.
std::string LoaderError(const char* fallback)
{
    const char* message = dlerror();
    return message ? std::string(message) : std::string(fallback);
}

} // namespace

DynamicLibrary::~DynamicLibrary()
{
    Unload();
}

bool DynamicLibrary::Load(const std::string& path)
{
    Unload();
    // Cleared after Unload, which may itself have left a message.
    m_error.clear();
    if (path.empty()) {
        // dlopen of an empty name would answer the program itself.
        m_error = "No library path given";
        return false;
    }
    dlerror();
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the symbols out of other libraries' lookups.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = LoaderError("The library could not be loaded");
        return false;
    }
    m_path = path;
    return true;
}

std::string DynamicLibrary::UndecorateName(const std::string& name)
{
    size_t at = name.rfind('@');
    // "_Open@8" has its '@' at 5 and gives substr(1, 4), "Open". "_@4" has no name between the
    // marks and stays as it is.
    if (name.size() < 4 || name[0] != '_' || at == std::string::npos || at < 2 || at + 1 >= name.size())
        return name;
    for (size_t i = at + 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return name;
    }
    return name.substr(1, at - 1);
}

void DynamicLibrary::KeepLoaded(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
        return;
    // Another reference that is never given back, to a library that is never unmapped.
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void* DynamicLibrary::GetSymbol(const std::string& name)
{
    if (!m_handle) {
        m_error = "No library loaded";
        return nullptr;
    }
    if (name.empty()) {
        m_error = "No symbol name given";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(m_handle, UndecorateName(name).c_str());
    if (!address) {
        m_error = LoaderError("Symbol not found");
        return nullptr;
    }
    m_error.clear();
    return address;
}

bool DynamicLibrary::Unload()
{
    if (!m_handle)
        return false;
    bool unloaded = dlclose(m_handle) == 0;
    if (!unloaded)
        m_error = LoaderError("The library could not be unloaded");
    // The handle is forgotten even when dlclose fails, so it is never closed twice.
    m_handle = nullptr;
    m_path.clear();
    return unloaded;
}

} // namespace platform
