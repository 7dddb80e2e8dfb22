#pragma once
// One row of an error table: an error code, its severity class of the I++ error list and
// its text.

#include "vekString.h"

#include <cstdint>

class vekErrorEntry
{
public:
    vekErrorEntry();
    vekErrorEntry(int32_t errorId, int32_t severity, const char* text);
    vekErrorEntry(const vekErrorEntry& other);
    vekErrorEntry& operator=(const vekErrorEntry& other);
    virtual ~vekErrorEntry();

    // Id 0 or more, severity set (not -1) and a text.
    bool IsValid() const;
    // Same id and severity, texts equal ignoring case.
    bool IsEqual(const vekErrorEntry& other) const;
    void Assign(const vekErrorEntry& other);

    int32_t GetErrorId() const { return m_errorId; }
    int32_t GetSeverity() const { return m_severity; }
    const vekString& GetText() const { return m_text; }
    void SetErrorId(int32_t errorId) { m_errorId = errorId; }
    void SetSeverity(int32_t severity) { m_severity = severity; }
    void SetText(const char* text) { m_text = text; }
    void SetText(const vekString& text) { m_text = text; }

    // The translated name of a severity class: 0 "Info", 1 "Warning", 2 "Client fix",
    // 3 "User fix", 9 "Fatal server". Any other value: empty text and false.
    static bool GetSeverityName(int32_t severity, vekString& name);

private:
    int32_t m_errorId = -1;
    int32_t m_severity = -1;
    vekString m_text;
};
