#pragma once
// The command log window as a machine interface uses it: rows of text columns added at the
// bottom, and clearing. The command dialog's log window implements it; tests use a double.

class vekCommandWindowEntry;

class OrvaneLogIF
{
public:
    virtual ~OrvaneLogIF() = default;
    virtual void AddEntry(const vekCommandWindowEntry& entry) = 0;
    virtual void Clear() = 0;
};
