#pragma once
// "StartSession": takes no arguments, and carries the report formats a session starts
// with, X(), Y(), Z() and Q() for single points and for scans, which the comparator puts in
// force on both sides before the line goes on to the server.

#include "vekIPPCxBase.h"
#include "vekTokenCO.h"

class vekIPPCxStartSession : public vekIPPCxBase
{
public:
    vekIPPCxStartSession(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    ~vekIPPCxStartSession() override;

    // Any argument text, even a blank, is 2010 "Command takes no args".
    void ParseArguments() override;
    const vekTokenCO& GetDefaultScanFormat() const { return m_scanFormat; }
    const vekTokenCO& GetDefaultPointFormat() const { return m_pointFormat; }

private:
    vekTokenCO m_scanFormat;
    vekTokenCO m_pointFormat;

    static void AddDefaultItems(vekTokenCO& format);
};
