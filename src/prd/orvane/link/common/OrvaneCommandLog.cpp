/*
 * Forwards log rows and clear requests to a window held by reference, keeping no rows of its own.
 */
#include "OrvaneCommandLog.h"

#include "vekLabelArrayReporter.h"

OrvaneCommandLog::OrvaneCommandLog(vekLabelArrayReporter& window)
    : m_window(window)
{
}

OrvaneCommandLog::~OrvaneCommandLog() = default;

void OrvaneCommandLog::AddEntry(const vekCommandWindowEntry& entry)
{
    m_window.AddEntry(entry, 0);
}

void OrvaneCommandLog::Clear()
{
    m_window.Clear();
}
