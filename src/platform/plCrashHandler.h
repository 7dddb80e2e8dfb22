#pragma once
// Reports of fatal signals. A filter installed here runs when the program faults (bad
// memory access, illegal instruction, arithmetic fault, abort); then the signal takes its
// default course, so the program ends as it would have without the report. The report
// writers use no heap and are safe inside a signal handler.

#include <cstddef>

namespace platform {

// What a fatal signal tells about itself.
struct CrashInfo
{
    int signal = 0;
    int code = 0;                    // the signal's sub-code
    const void* address = nullptr;   // the faulting address of memory and arithmetic faults
    const void* context = nullptr;   // the interrupted thread's machine state (ucontext_t)
};

class CrashHandler
{
public:
    // The filter's answer is not used: the signal always goes on to its default action.
    using Filter = int (*)(const CrashInfo* info);

    // Runs the filter on SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and SIGSYS, on whichever
    // thread faults, once: a fault inside the filter, or one that outlasts 30 seconds of
    // report writing, ends the program at once. The calling thread gets a stack of its own
    // for the filter, so that its stack overflow is reported too. A null filter puts back
    // what was installed before. False when the signals could not be taken.
    static bool Install(Filter filter);

    // Creates a new file "<folder><prefix><YYYYMMDDhhmmss><suffix>" (local time) for writing,
    // never replacing one: when the name is taken already, "_2", "_3", ... go before the
    // suffix. The descriptor, or -1 when none could be made (the path is then empty). The
    // folder ends with a separator; an empty folder is $TMPDIR, else /tmp. The full path is
    // copied into `path` (size bytes, cut to fit).
    static int CreateReportFile(const char* folder, const char* prefix, const char* suffix, char* path,
                                std::size_t size);
    // Writes a report in text: the time, program, process and thread, the signal with its
    // code and address, the processor registers, the backtrace of the calling thread and the
    // memory map of the process (for turning addresses into source lines). Without `info`,
    // it reports the point of call.
    static void WriteReport(int fd, const CrashInfo* info);
    // Puts the file's contents on disk and closes it.
    static void CloseReportFile(int fd);
};

} // namespace platform
