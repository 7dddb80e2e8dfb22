#pragma once
// An error table: the rows of one module's code range, with the texts, severities and
// I++ error codes of its errors. Derived tables set the range and add their rows in their
// constructors; each row outside the range widens it.

#include "vekErrorEntryCO.h"

#include <cstdint>

class vekError;
class vekString;

class vekErrorEntryHandler : public vekErrorEntryCO
{
public:
    vekErrorEntryHandler();
    ~vekErrorEntryHandler() override;

    // The argument text of an I++ error response: "severity, number, \"command\",
    // \"text\"", the number being the code minus the lowest code. "UnKnown Error! code"
    // when no row has the code; empty when the error is outside the range.
    virtual vekString FormatError(const vekError& error, const char* commandText);
    // The text of the first row with the error's code, and true. False (text unchanged)
    // outside the range, when no row has the code, or for a null text.
    virtual bool GetErrorText(const vekError& error, vekString* text);
    // The severity of the first row with the error's code; -1 outside the range or when no
    // row has it.
    virtual int32_t GetSeverity(const vekError& error);
    // The error's code lies between the lowest and the highest code, both included.
    virtual bool Accepts(const vekError& error);
    // The code of the I++ error table to which the error maps; 11000 here.
    virtual int32_t GetIPPCode(const vekError& error);
    // The code unchanged.
    virtual int32_t MapCode(int32_t code, int32_t argument);
    virtual int32_t GetLowestCode();

    // Appends a copy of the row and widens the range to its id; true.
    bool Add(const vekErrorEntry& entry);
    // Empties the table and adds every row of the list.
    void CopyFrom(const vekErrorEntryCO& entries);
    int32_t GetHighestCode() const { return m_highestCode; }

protected:
    int32_t m_lowestCode = 0;
    int32_t m_highestCode = 99999;

    // The first row whose id is the code; null when none.
    const vekErrorEntry* FindEntry(int32_t code) const;
};
