/*
 * Holds one row of an error table, which fails IsValid until its id, severity and text are all
 * set. The severity names are a static lookup that needs no row.
 */
#include "vekErrorEntry.h"

#include "vekUtils.h"

vekErrorEntry::vekErrorEntry() = default;

vekErrorEntry::vekErrorEntry(int32_t errorId, int32_t severity, const char* text)
    : m_errorId(errorId)
    , m_severity(severity)
    , m_text(text)
{
}

vekErrorEntry::vekErrorEntry(const vekErrorEntry& other) = default;

vekErrorEntry& vekErrorEntry::operator=(const vekErrorEntry& other) = default;

vekErrorEntry::~vekErrorEntry() = default;

bool vekErrorEntry::IsValid() const
{
    // Severity is tested only against -1, so a class without a name, such as 5, still counts as
    // valid.
    return m_errorId >= 0 && m_severity != -1 && !m_text.IsEmpty();
}

bool vekErrorEntry::IsEqual(const vekErrorEntry& other) const
{
    return m_errorId == other.m_errorId && m_severity == other.m_severity && m_text == other.m_text;
}

void vekErrorEntry::Assign(const vekErrorEntry& other)
{
    *this = other;
}

bool vekErrorEntry::GetSeverityName(int32_t severity, vekString& name)
{
    const char* text = nullptr;
    switch (severity)
    {
    case 0:
        text = "Info";
        break;
    case 1:
        text = "Warning";
        break;
    case 2:
        text = "Client fix";
        break;
    case 3:
        text = "User fix";
        break;
    case 9:
        text = "Fatal server";
        break;
    default:
        // Cleared so that no earlier name survives in the caller's string.
        name = vekString();
        return false;
    }
    // The literal chosen above is what Translate receives, so rewording it changes what is looked
    // up.
    name = Translate(text);
    return true;
}
