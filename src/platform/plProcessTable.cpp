/*
 * Gathers process facts by reading text files and links under one root folder, "/proc" until
 * SetRoot changes it. GetProcesses walks the numbered folders and names each one, and
 * QueryPerformanceObject builds on that list by adding memory figures. Processes can end between
 * two reads, so a failed read of one process drops that entry and not the whole answer. Ending a
 * process, the current id, the heap figure and the loaded modules come from system calls and the C
 * library, so the root has no effect on them.
 */
#include "plProcessTable.h"

#include "plFileSystem.h"

#include <dirent.h>
#include <link.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

namespace {

// Returned by reference so that SetRoot can assign to it. No lock guards it, so the root must be
// set while no other thread reads the table.
std::string& Root()
{
    static std::string root = "/proc";
    return root;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLink(const std::string& path)
{
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A target
    // over 4095 bytes comes back cut.
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    // Read to the end of the stream, since files in /proc report a size of zero.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ProcessName(uint32_t id)
{
    const std::string folder = Root() + "/" + std::to_string(id);
    std::string exe = ReadLink(folder + "/exe");
    // A replaced executable reads "path (deleted)".
    const char* const deleted = " (deleted)";
    // The length test keeps the subtraction from wrapping below zero. "/usr/bin/tool (deleted)"
    // has 23 characters and is cut to 13, which gives "tool".
    if (exe.size() > std::strlen(deleted) && exe.compare(exe.size() - std::strlen(deleted), std::string::npos, deleted) == 0)
        exe.resize(exe.size() - std::strlen(deleted));
    if (!exe.empty())
        return BaseName(exe);
    // Arguments are separated by zero bytes. A kernel thread has none, so its name comes from comm
    // below.
    const std::string commandLine = ReadSmallFile(folder + "/cmdline");
    const std::string first = commandLine.substr(0, commandLine.find('\0'));
    if (!first.empty())
        return BaseName(first.substr(0, first.find(' ')));
    std::string comm = ReadSmallFile(folder + "/comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r'))
        comm.pop_back();
    return comm;
}

int LoadedModuleCallback(struct dl_phdr_info* info, size_t /*size*/, void* data)
{
    auto* modules = static_cast<std::vector<std::string>*>(data);
    // The program itself has an empty name; pseudo-objects (the vDSO) have no path.
    if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/')
        modules->emplace_back(info->dlpi_name);
    // A value other than zero would stop the walk at this module.
    return 0;
}

// Pages of the process's working set and virtual size, from /proc/<id>/statm.
bool ReadMemory(uint32_t id, int64_t& residentBytes, int64_t& virtualBytes)
{
    std::ifstream in(Root() + "/" + std::to_string(id) + "/statm");
    long long size = 0;
    long long resident = 0;
    if (!(in >> size >> resident))
        return false;
    const long page = sysconf(_SC_PAGESIZE);
    residentBytes = resident * page;
    virtualBytes = size * page;
    return true;
}

} // namespace

void ProcessTable::SetRoot(const std::string& folder)
{
    Root() = folder.empty() ? std::string("/proc") : folder;
}

bool ProcessTable::IsAvailable()
{
    return access((Root() + "/self/stat").c_str(), R_OK) == 0;
}

std::vector<std::string> ProcessTable::GetLoadedModules()
{
    std::vector<std::string> modules;
    // The callback drops the program's own entry because its name is empty, so its path is put in
    // first here.
    const std::string self = FileSystem::GetProgramPath();
    if (!self.empty())
        modules.push_back(self);
    dl_iterate_phdr(&LoadedModuleCallback, &modules);
    return modules;
}

bool ProcessTable::GetProcesses(std::vector<ProcessEntry>& processes)
{
    processes.clear();
    DIR* folder = opendir(Root().c_str());
    if (folder == nullptr)
        return false;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(entry->d_name, &end, 10);
        // Skips names that are not wholly a number, such as "self", and ids that would not fit the
        // 32-bit cast.
        if (end == entry->d_name || *end != 0 || id == 0 || id > 0xFFFFFFFFUL)
            continue;
        ProcessEntry process;
        process.id = static_cast<uint32_t>(id);
        process.name = ProcessName(process.id);
        // A process that ended while the table was read has no name left.
        if (!process.name.empty())
            processes.push_back(process);
    }
    closedir(folder);
    std::sort(processes.begin(), processes.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.id < b.id; });
    return true;
}

bool ProcessTable::GetProcessModules(uint32_t id, std::vector<ModuleEntry>& modules)
{
    modules.clear();
    std::ifstream in(Root() + "/" + std::to_string(id) + "/maps");
    if (!in)
        return false;
    std::map<std::string, std::size_t> index;
    std::string line;
    bool readAny = false;
    while (std::getline(in, line)) {
        readAny = true;
        unsigned long long start = 0;
        unsigned long long end = 0;
        int pathStart = 0;
        // %n is not counted, so two conversions mean success. It stores where the path begins,
        // after the padding, which keeps spaces inside a path intact.
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &pathStart) < 2 || pathStart <= 0)
            continue;
        const std::string path = line.substr(static_cast<std::size_t>(pathStart));
        // Leaves out anonymous memory and labels such as "[heap]".
        if (path.empty() || path[0] != '/')
            continue;
        auto found = index.find(path);
        if (found == index.end()) {
            index.emplace(path, modules.size());
            modules.push_back(ModuleEntry{start, end - start, path});
        } else {
            ModuleEntry& module = modules[found->second];
            // The end is worked out before the base moves. Mappings 0x1000-0x3000 and
            // 0x5000-0x6000 of one file give base 0x1000 and size 0x5000, gap included.
            const uint64_t moduleEnd = std::max<uint64_t>(module.base + module.size, end);
            module.base = std::min<uint64_t>(module.base, start);
            module.size = moduleEnd - module.base;
        }
    }
    // Another user's process opens but reads nothing.
    return readAny;
}

bool ProcessTable::Terminate(uint32_t id)
{
    // kill with id 0 would signal the caller's whole process group.
    if (id == 0 || id == GetCurrentId())
        return false;
    return kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

uint32_t ProcessTable::GetCurrentId()
{
    return static_cast<uint32_t>(getpid());
}

int64_t ProcessTable::GetHeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped outside the arenas and counted separately, so both figures are
    // added.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int ProcessTable::QueryPerformanceObject(int objectIndex, PerformanceObject& object, std::string& error)
{
    object = PerformanceObject();
    std::vector<ProcessEntry> processes;
    // The table is read before the index is checked, so an unreadable table answers QUERY_FAILED
    // even for an unknown object.
    if (!GetProcesses(processes)) {
        error = std::string("The process table cannot be read: ") + std::strerror(errno);
        return QUERY_FAILED;
    }
    if (objectIndex != OBJECT_PROCESS)
        return QUERY_NO_OBJECT;
    // This order must match the values pushed for each instance below.
    object.counters = {COUNTER_PROCESS_ID, COUNTER_WORKING_SET, COUNTER_VIRTUAL_BYTES};
    object.hasInstances = true;
    for (const ProcessEntry& process : processes) {
        int64_t resident = 0;
        int64_t size = 0;
        // A process that ended meanwhile is left out.
        if (!ReadMemory(process.id, resident, size))
            continue;
        object.instances.push_back(PerformanceObject::Instance{process.name, {process.id, resident, size}});
    }
    return QUERY_OK;
}

} // namespace platform
