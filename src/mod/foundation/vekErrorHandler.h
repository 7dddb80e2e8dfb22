#pragma once
// A list of error records to which any code may report. It shows, logs and ends nothing:
// callers take the collected texts and show them themselves. One thread at a time.

#include "vekErrorInfoCO.h"

#include <cstdint>

class vekErrorHandler
{
public:
    vekErrorHandler();
    vekErrorHandler(const vekErrorHandler&) = delete;
    vekErrorHandler& operator=(const vekErrorHandler&) = delete;

    // Appends a record with all five values.
    virtual void Report(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity);
    // Appends a record with the message only: no file, line and column -1, severity 4.
    virtual void Add(const char* message);
    // Empties the record list.
    virtual void Clear();
    virtual ~vekErrorHandler();

    vekErrorInfoCO& GetErrors() { return m_errors; }
    const vekErrorInfoCO& GetErrors() const { return m_errors; }

private:
    vekErrorInfoCO m_errors;
};
