/*
 * Writes a crash report by opening a new file in the temporary folder, passing its descriptor to
 * the platform's report writer and closing it again.
 */
#include "vekCrashDump.h"

#include "vekFileUtils.h"

#include "plCrashHandler.h"

#include <climits>

int WriteCrashDumpFile(const platform::CrashInfo* info)
{
    // The platform's writers use no heap: it may be what failed.
    const vekString folder = GetTempDirectory();
    char path[PATH_MAX];
    const int file = platform::CrashHandler::CreateReportFile(folder.GetString(), "DebugInfo_", ".dmp", path,
                                                              sizeof path);
    // A negative descriptor means no file was made, so nothing is written or closed.
    if (file >= 0)
    {
        WriteCrashDump(file, info);
        platform::CrashHandler::CloseReportFile(file);
    }
    return 0;
}

void WriteCrashDump(int file, const platform::CrashInfo* info)
{
    platform::CrashHandler::WriteReport(file, info);
}
