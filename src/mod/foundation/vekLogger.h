#pragma once
// Base of the logs: open, start, end and close markers, each a line with the local time
// stamp, and a stopwatch that Open and Start reset. What a line is, and where it goes,
// is the derived log's.

#include "vekTimer.h"

class vekString;

class vekLogger
{
public:
    vekLogger();
    vekLogger(const vekLogger&) = delete;
    vekLogger& operator=(const vekLogger&) = delete;

    // Open flag set, stopwatch reset, "==> Open Logger <time stamp>".
    virtual void Open();
    // Logging flag set, stopwatch reset, "==> Start Logging <time stamp>".
    virtual void Start();
    virtual void Print(const char* text) = 0;
    virtual void Print(const vekString& text) = 0;
    // "<== End Logging <time stamp>", then the logging flag is cleared.
    virtual void End();
    // "==> Close Logger <time stamp>", then the open flag is cleared.
    virtual void Close();
    virtual ~vekLogger();

    bool IsOpen() const { return m_open; }
    bool IsLogging() const { return m_logging; }
    // "Lapsed time(<seconds since the last reset>) <text>".
    void PrintElapsed(const char* text);

protected:
    bool m_open = false;
    bool m_logging = false;
    vekTimer m_timer;

    // Prints the marker followed by the local time stamp.
    void PrintMarker(const char* marker);
};
