#pragma once
// "PtMeas" on its way to the server: the nominal point and surface vector come from the
// arguments X(), Y(), Z() and IJK(); the server's data reply gives the one measured point,
// which on completion is compared with the nominal and reported in the client's point
// format. The line reaches the server unchanged.

#include "vekIPPCxDataCmdBase.h"

class vekIPPCxPtMeas : public vekIPPCxDataCmdBase
{
public:
    vekIPPCxPtMeas(int tag, const char* arguments, vekOutputHDLRBase* outputHandler, vekInputHDLRBase* inputHandler);
    ~vekIPPCxPtMeas() override;

    // Missing IJK(), X(), Y() or Z() are each 2004 "<item> argument is missing"; the nominal
    // point is appended whatever was found (an empty or absent value reads as 0).
    void ParseArguments() override;
    // 2019 unless the measurement holds exactly one measured and one nominal point; else the
    // comparison item is appended to the at-nominal data. No error for a failed command.
    vekError CalculateErrors() override;

protected:
    const vekTokenCO* GetServerReportFormat() override;
    // Appends the measured point of a data reply only when the whole reply parsed.
    vekError ParseData(const vekString& text) override;
    std::unique_ptr<vekIPPDataHDLR> MakeReportHandler() override;
};
