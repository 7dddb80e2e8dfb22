#pragma once
// The command log written to standard output, one line per row with its columns separated
// by two blanks. It stands in for the command-log window wherever none is shown.

#include "OrvaneLogIF.h"

class OrvaneConsoleLog : public OrvaneLogIF
{
public:
    void AddEntry(const vekCommandWindowEntry& entry) override;
    void Clear() override {}
};
