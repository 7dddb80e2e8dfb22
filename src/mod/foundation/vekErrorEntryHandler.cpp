/*
 * Looks up errors in one table by their code. Accepts tests the range first, then FindEntry scans
 * the rows from the start, and the row found supplies the text, the severity or a formatted
 * response. Range and rows are separate: a code can be accepted and still have no row, so each
 * lookup handles both misses. Add keeps the id of each added row inside the range, which is 0 to
 * 99999 unless a derived constructor sets it.
 */
#include "vekErrorEntryHandler.h"

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekString.h"
#include "vekUtils.h"

static constexpr int32_t IPP_UNMAPPED = 11000;

vekErrorEntryHandler::vekErrorEntryHandler() = default;

vekErrorEntryHandler::~vekErrorEntryHandler() = default;

vekString vekErrorEntryHandler::FormatError(const vekError& error, const char* commandText)
{
    vekString result;
    if (!Accepts(error))
        return result;
    const vekErrorEntry* entry = FindEntry(error.GetCode());
    if (!entry)
    {
        result.Format(Translate("UnKnown Error! %d"), error.GetCode());
        return result;
    }
    vekString text;
    GetErrorText(error, &text);
    const vekString translatedText = Translate(text);
    const vekString translatedCommand = commandText && *commandText ? Translate(commandText) : vekString();
    // The lowest code is taken off the number: with a lowest code of 10000, code 10511 is shown as
    // 0511.
    result.Format("%d, %04d, \"%s\", \"%s\"", entry->GetSeverity(), error.GetCode() - m_lowestCode,
                  translatedCommand.GetString(), translatedText.GetString());
    return result;
}

bool vekErrorEntryHandler::GetErrorText(const vekError& error, vekString* text)
{
    if (!text || !Accepts(error))
        return false;
    const vekErrorEntry* entry = FindEntry(error.GetCode());
    if (!entry)
        return false;
    *text = entry->GetText();
    return true;
}

int32_t vekErrorEntryHandler::GetSeverity(const vekError& error)
{
    // The manager's GetSeverity reads -1 as "not found here" and asks its next table.
    if (!Accepts(error))
        return -1;
    const vekErrorEntry* entry = FindEntry(error.GetCode());
    return entry ? entry->GetSeverity() : -1;
}

bool vekErrorEntryHandler::Accepts(const vekError& error)
{
    return error.GetCode() >= m_lowestCode && error.GetCode() <= m_highestCode;
}

int32_t vekErrorEntryHandler::GetIPPCode(const vekError&)
{
    return IPP_UNMAPPED;
}

int32_t vekErrorEntryHandler::MapCode(int32_t code, int32_t)
{
    return code;
}

int32_t vekErrorEntryHandler::GetLowestCode()
{
    return m_lowestCode;
}

bool vekErrorEntryHandler::Add(const vekErrorEntry& entry)
{
    vekErrorEntryCO::Add(entry);
    if (entry.GetErrorId() < m_lowestCode)
        m_lowestCode = entry.GetErrorId();
    if (entry.GetErrorId() > m_highestCode)
        m_highestCode = entry.GetErrorId();
    return true;
}

void vekErrorEntryHandler::CopyFrom(const vekErrorEntryCO& entries)
{
    // A self-copy must stop here, because Shrink(0) would drop the rows before they are read. The
    // range is not reset below, so copying can only widen it.
    if (&entries == this)
        return;
    Shrink(0);
    for (int i = 0; i < entries.GetCount(); ++i)
        Add(entries.GetAt(i));
}

const vekErrorEntry* vekErrorEntryHandler::FindEntry(int32_t code) const
{
    for (int i = 0; i < m_count; ++i)
    {
        const vekErrorEntry& entry = GetAt(i);
        if (entry.GetErrorId() == code)
            return &entry;
    }
    return nullptr;
}
