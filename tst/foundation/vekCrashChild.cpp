// Helper of the crash report test: runs under the crash report filter, as the program does,
// and then fails the way its argument says:
//   segv      writes through a null pointer
//   abort     calls abort
//   fpe       divides an integer by zero
//   overflow  overflows its stack
//   report    writes a report on request and ends normally

#include "vekCrashDump.h"

#include "plCrashHandler.h"

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace
{

volatile int g_zero = 0;
volatile int g_seven = 7;

// Divides by zero on purpose to raise SIGFPE; the undefined-behaviour sanitizer would stop
// the program before the signal.
__attribute__((no_sanitize("undefined"))) int DivideByZero()
{
    return g_seven / g_zero;
}

volatile int* volatile g_null = nullptr;

int Recurse(int depth)
{
    volatile char block[1024];
    block[0] = static_cast<char>(depth);
    if (g_zero != 0)
        return block[0];
    return Recurse(depth + 1) + block[0];
}

} // namespace

int main(int argc, char** argv)
{
    // The test makes many crashes on purpose: no core files.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    platform::CrashHandler::Install(WriteCrashDumpFile);

    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "segv") == 0)
        *g_null = 1;
    else if (std::strcmp(mode, "abort") == 0)
        std::abort();
    else if (std::strcmp(mode, "fpe") == 0)
        return DivideByZero();
    else if (std::strcmp(mode, "overflow") == 0)
        return Recurse(0);
    else if (std::strcmp(mode, "report") == 0)
        return WriteCrashDumpFile(nullptr);
    return 2;
}
