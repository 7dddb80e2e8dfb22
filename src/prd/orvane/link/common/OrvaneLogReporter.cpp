/*
 * Forwards rows and clear requests to the log window its owner has at that moment. Rows bypass the
 * owner's AddLogEntry, so nothing is padded, escaped or time-stamped here. The owner must outlive
 * the reporter.
 */
#include "OrvaneLogReporter.h"

#include "OrvaneInterface.h"
#include "OrvaneLogIF.h"

OrvaneLogReporter::OrvaneLogReporter(OrvaneInterface* owner) : m_owner(owner)
{
}

OrvaneLogReporter::~OrvaneLogReporter() = default;

void OrvaneLogReporter::AddEntry(const vekCommandWindowEntry& entry, int kind)
{
    if (m_owner != nullptr && m_owner->GetLog() != nullptr)
        m_owner->GetLog()->AddEntry(entry);
}

void OrvaneLogReporter::Clear()
{
    if (m_owner != nullptr && m_owner->GetLog() != nullptr)
        m_owner->GetLog()->Clear();
}

void OrvaneLogReporter::LoadFilters()
{
}

bool OrvaneLogReporter::PassesFilter(const vekCommandWindowEntry& entry)
{
    return true;
}
