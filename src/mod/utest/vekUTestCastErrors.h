#pragma once
// Records the range-check reports (ReportCastError) made while it lives: it installs its own
// handler when made and puts the previous one back when it goes. One at a time.

#include "vekCastError.h"

class vekUTestCastErrors
{
public:
    vekUTestCastErrors();
    vekUTestCastErrors(const vekUTestCastErrors&) = delete;
    vekUTestCastErrors& operator=(const vekUTestCastErrors&) = delete;
    ~vekUTestCastErrors();

    // Reports received so far.
    int GetCount() const { return m_count; }
    // The last report's source name, line and message; null and 0 before the first.
    const char* GetLastFile() const { return m_lastFile; }
    int GetLastLine() const { return m_lastLine; }
    const char* GetLastMessage() const { return m_lastMessage; }

private:
    vekCastErrorHandler m_previous;
    int m_count = 0;
    const char* m_lastFile = nullptr;
    int m_lastLine = 0;
    const char* m_lastMessage = nullptr;

    static vekUTestCastErrors* s_current;
    static int Record(const char* file, int line, const char* message);
};
