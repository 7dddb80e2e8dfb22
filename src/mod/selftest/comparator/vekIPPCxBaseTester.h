#pragma once
// The abstract command base made concrete for the command tests: it parses
// nothing, so the arguments stay as given and the state stays Initialised until a test acts.

#include "vekIPPCxBase.h"

class vekIPPCxBaseTester : public vekIPPCxBase
{
public:
    vekIPPCxBaseTester(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
        : vekIPPCxBase(tag, arguments, outputHandler)
    {
    }
    void ParseArguments() override {}
};
