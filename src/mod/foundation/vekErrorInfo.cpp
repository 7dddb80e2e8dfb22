/*
 * Holds one error record and turns it into display text, leaving out the parts that were not set.
 */
#include "vekErrorInfo.h"

vekErrorInfo::vekErrorInfo() = default;

void vekErrorInfo::Set(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity)
{
    m_message = message;
    m_fileName = fileName;
    m_line = line;
    m_column = column;
    m_severity = severity;
}

void vekErrorInfo::SetText(const char* message)
{
    Set(message, nullptr, -1, -1, vekSEVERITY_MESSAGE);
}

void vekErrorInfo::Copy(const vekErrorInfo* other)
{
    if (other && other != this)
        *this = *other;
}

vekString vekErrorInfo::Format() const
{
    vekString text;
    bool located = false;
    if (!m_fileName.IsEmpty())
    {
        text += "File [";
        text += m_fileName;
        text += "] ";
        located = true;
    }
    if (m_line != -1)
    {
        text += "Line ";
        text.AppendInt(m_line);
        text += " ";
        located = true;
    }
    if (m_column != -1)
    {
        text += "Column ";
        text.AppendInt(m_column);
        located = true;
    }
    if (located)
        text += "\r\n\r\n";
    text += GetSeverityText();
    text += m_message;
    return text;
}

const char* vekErrorInfo::GetSeverityText() const
{
    switch (m_severity)
    {
    case vekSEVERITY_WARNING:
        return "A warning occurred: ";
    case vekSEVERITY_RECOVERABLE:
        return "A recoverable error occurred: ";
    case vekSEVERITY_FATAL:
        return "A fatal error occured: ";
    // Severities 0 and 4, and values outside the enum, add no prefix, so Format shows the bare
    // message.
    default:
        return "";
    }
}
