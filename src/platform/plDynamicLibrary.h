#pragma once
// A library loaded at run time. Each library keeps its own symbols to itself, so two
// libraries built from the same sources each keep their own process-wide state.

#include <string>

namespace platform {

class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();   // unloads
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library from a path; an empty path is no library. False on failure, with the
    // loader's message in GetError. A loaded library is unloaded first.
    bool Load(const std::string& path);
    // The address of an exported name, or null (GetError then says why). A decorated name
    // "_Name@N" of the original platform's calling convention is looked up as "Name".
    void* GetSymbol(const std::string& name);
    // Unloads the library; false when none was loaded or the loader refused.
    bool Unload();

    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& GetPath() const { return m_path; }
    // The message of the last failure; empty after a success.
    const std::string& GetError() const { return m_error; }

    // "Name" for "_Name@N"; any other name unchanged.
    static std::string UndecorateName(const std::string& name);
    // Keeps the library that holds `address` loaded until the process ends, unloading or not:
    // for a library that leaves a thread of its own running. Nothing for the program itself.
    static void KeepLoaded(const void* address);

private:
    void* m_handle = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace platform
