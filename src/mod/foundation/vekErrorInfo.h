#pragma once
// One record of the error handler: where an error was found (file, line, column), its
// text and its severity.

#include "vekString.h"

#include <cstdint>

// Severities of a record; 0 (no level) also occurs.
enum vekErrorSeverity
{
    vekSEVERITY_NONE = 0,
    vekSEVERITY_WARNING = 1,
    vekSEVERITY_RECOVERABLE = 2,
    vekSEVERITY_FATAL = 3,
    vekSEVERITY_MESSAGE = 4 // a plain message
};

class vekErrorInfo
{
public:
    vekErrorInfo();

    void Set(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity);
    // Sets the message; file empty, line and column -1, severity 4.
    void SetText(const char* message);
    // Copies the other record; a null source changes nothing.
    void Copy(const vekErrorInfo* other);

    const vekString& GetFileName() const { return m_fileName; }
    int32_t GetLine() const { return m_line; }
    int32_t GetColumn() const { return m_column; }
    const vekString& GetMessage() const { return m_message; }
    int32_t GetSeverity() const { return m_severity; }

    // "File [name] ", "Line n ", "Column n" for what is set, "\r\n\r\n" after any of them,
    // then the severity text and the message.
    vekString Format() const;
    // The prefix of a severity: 1 "A warning occurred: ", 2 "A recoverable error occurred: ",
    // 3 "A fatal error occured: ", any other "".
    const char* GetSeverityText() const;

private:
    vekString m_fileName;
    int32_t m_line = -1;
    int32_t m_column = -1;
    vekString m_message;
    int32_t m_severity = vekSEVERITY_MESSAGE;
};
