#pragma once
// The measuring-command base made concrete for the command tests: it parses nothing.

#include "vekIPPCxDataCmdBase.h"

class vekIPPCxDataCmdBaseTester : public vekIPPCxDataCmdBase
{
public:
    vekIPPCxDataCmdBaseTester(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                              vekInputHDLRBase* inputHandler)
        : vekIPPCxDataCmdBase(tag, arguments, outputHandler, inputHandler)
    {
    }
    void ParseArguments() override {}
};
