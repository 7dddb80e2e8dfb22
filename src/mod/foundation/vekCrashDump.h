#pragma once
// Crash reports. The application runs its whole life under a filter that calls
// WriteCrashDumpFile when a fatal signal arrives (platform::CrashHandler::Install); the
// signal then takes its default course and the program ends as it would have without.

namespace platform { struct CrashInfo; }

// Writes a report of the signal into a new file of the temporary folder named "DebugInfo_",
// the local date and time as fourteen digits YYYYMMDDhhmmss, then ".dmp". A second report
// within the same second never replaces the first: it gets "_2" (then "_3", ...) before
// ".dmp". When no file can be made nothing is written. Answers 0 in every case.
int WriteCrashDumpFile(const platform::CrashInfo* info);
// Writes a report into the open file (a descriptor): with `info`, of that signal; without,
// of the point of call. The report holds the program, process and thread, the signal, the
// registers, a backtrace and the memory map for turning addresses into source lines.
void WriteCrashDump(int file, const platform::CrashInfo* info);
