#pragma once
// What the system tells about running processes and loaded program files: the shared
// objects loaded into this process, the processes of the machine with their executables'
// file names, the program files each process has mapped, ending a process, this process's
// heap in use, and the performance counters of the process object. Read from /proc.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry
{
    uint32_t id = 0;
    // The executable's file name (no folder); where the executable cannot be read (another
    // user's process), the file name of the command's first word, else the kernel's name.
    std::string name;
};

struct ModuleEntry
{
    uint64_t base = 0;    // lowest address the file is mapped at
    uint64_t size = 0;    // from there to the end of its highest mapping
    std::string path;
};

// A snapshot of one counter object: the counter indexes it publishes and, per instance (or
// once for an object without instances), one value per counter in the same order.
struct PerformanceObject
{
    struct Instance
    {
        std::string name;
        std::vector<int64_t> values;
    };
    std::vector<int> counters;
    bool hasInstances = true;
    std::vector<Instance> instances;
};

class ProcessTable
{
public:
    // Counter object and counters published: the process object (230) with the process id
    // (784), the working set in bytes (180) and the virtual size in bytes (174). The
    // instances are the processes, named by their executables' file names.
    static constexpr int OBJECT_PROCESS = 230;
    static constexpr int COUNTER_PROCESS_ID = 784;
    static constexpr int COUNTER_WORKING_SET = 180;
    static constexpr int COUNTER_VIRTUAL_BYTES = 174;
    // Answers of QueryPerformanceObject.
    static constexpr int QUERY_OK = 0;
    static constexpr int QUERY_NO_OBJECT = 1;
    static constexpr int QUERY_FAILED = 2;

    // Where the process table is read (tests point it at another folder); empty: "/proc".
    static void SetRoot(const std::string& folder);
    // Whether the process table can be read at all.
    static bool IsAvailable();
    // The full paths of the program files loaded into this process: the program first, then
    // the shared objects in load order (pseudo-objects without a file are left out).
    static std::vector<std::string> GetLoadedModules();
    // The processes of the machine in ascending id order; false when the table cannot be read.
    static bool GetProcesses(std::vector<ProcessEntry>& processes);
    // The files mapped into a process, in address order; false when its maps cannot be read
    // (it ended, or it belongs to another user).
    static bool GetProcessModules(uint32_t id, std::vector<ModuleEntry>& modules);
    // Ends the process at once; false when it cannot be ended (gone, not ours).
    static bool Terminate(uint32_t id);
    static uint32_t GetCurrentId();
    // Bytes of this process's heap in use.
    static int64_t GetHeapInUse();
    // Fills the object; QUERY_NO_OBJECT for an index not published, QUERY_FAILED (with the
    // reason) when the system could not be read.
    static int QueryPerformanceObject(int objectIndex, PerformanceObject& object, std::string& error);
};

} // namespace platform
