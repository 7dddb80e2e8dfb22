#pragma once
// What tests see of the process-wide error handler's records.

// The number of records held.
int GetReportCount();
// True when the last record has the message and the file name (both compared ignoring case).
bool LastReportIs(const char* message, const char* fileName);
