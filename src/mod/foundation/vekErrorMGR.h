#pragma once
// The process-wide error handler behind static operations. The usual use: ClearErrors,
// run an operation, then take GetLastErrorText or GetErrorMessages and show or log it.
// Nothing here shows, logs or fails. Meant for the user-interface thread.

#include <cstdint>

class vekErrorHandler;
class vekString;

class vekErrorMGR
{
public:
    vekErrorMGR() = delete;
    virtual ~vekErrorMGR() = default;

    // A file name that is not absolute (the empty name too) is first put behind the current
    // folder and its closing separator; then the record is appended.
    static void Report(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity);
    // Appends a record holding the message only.
    static void Add(const char* message);
    static void ClearErrors();
    // The last record formatted (see vekErrorInfo::Format); empty without records.
    static vekString GetLastErrorText();
    // The messages of all records joined, line ends made "\r\n".
    static vekString GetErrorMessages();
    // The process-wide handler, made on first use.
    static vekErrorHandler* GetHandler();
    // Deletes the handler (a plug-in's copy, before it is unloaded); a later GetHandler makes
    // a new one.
    static void DestroyHandler();
};
