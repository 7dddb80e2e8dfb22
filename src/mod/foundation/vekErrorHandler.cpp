/*
 * Builds a temporary record for each report and appends a copy of it to the list, so the newest
 * record is the last until Clear empties the list.
 */
#include "vekErrorHandler.h"

#include "vekErrorInfo.h"

vekErrorHandler::vekErrorHandler() = default;

vekErrorHandler::~vekErrorHandler() = default;

void vekErrorHandler::Report(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity)
{
    vekErrorInfo info;
    info.Set(message, fileName, line, column, severity);
    m_errors.Add(info);
}

void vekErrorHandler::Add(const char* message)
{
    vekErrorInfo info;
    info.SetText(message);
    m_errors.Add(info);
}

void vekErrorHandler::Clear()
{
    m_errors.Reset();
}
