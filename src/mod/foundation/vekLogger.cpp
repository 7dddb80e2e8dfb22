/*
 * Writes time-stamped markers around a log's life and measures time with one stopwatch, leaving
 * output to the derived Print.
 */
#include "vekLogger.h"

#include "vekString.h"
#include "vekTimeStamp.h"

vekLogger::vekLogger() : m_timer(0)
{
}

vekLogger::~vekLogger() = default;

void vekLogger::Open()
{
    m_open = true;
    m_timer.Reset();
    PrintMarker("==> Open Logger ");
}

void vekLogger::Start()
{
    m_logging = true;
    // Open and Start share this stopwatch, so time counted since Open is lost here.
    m_timer.Reset();
    PrintMarker("==> Start Logging ");
}

void vekLogger::End()
{
    // Printed before the flag is cleared, so Print still sees IsLogging as true.
    PrintMarker("<== End Logging ");
    m_logging = false;
}

void vekLogger::Close()
{
    PrintMarker("==> Close Logger ");
    m_open = false;
}

void vekLogger::PrintElapsed(const char* text)
{
    vekString line;
    // Null text becomes empty, as %s needs a valid string.
    line.Format("Lapsed time(%lf) %s", m_timer.GetElapsed(), text ? text : "");
    Print(line);
}

void vekLogger::PrintMarker(const char* marker)
{
    Print(vekString(marker) + GetTimeStamp(false));
}
