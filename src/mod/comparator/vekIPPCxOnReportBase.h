#pragma once
// Base of "OnPtMeasReport" and "OnScanReport", which set the items the server reports for
// single points and for scans. The requested items are checked against the items the
// comparator can report and kept in the order given; the command can be rebuilt for the
// server with another list of items (SendToServer).

#include "vekIPPCxBase.h"
#include "vekTokenCO.h"

class vekIPPCxOnReportBase : public vekIPPCxBase
{
public:
    // Does not parse; the concrete constructors build the allowed items, then parse.
    vekIPPCxOnReportBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    ~vekIPPCxOnReportBase() override;

    // A repeated item is 2001 "Invalid Argument syntax"; the first item that is not allowed
    // is 3002 "Invalid Parameter '<item>'" and leaves the report format empty.
    void ParseArguments() override;
    // The command's name as I++ writes it.
    virtual const char* GetCommandName() const = 0;

    const vekTokenCO& GetReportFormat() const { return m_reportFormat; }
    const vekTokenCO& GetAllowedItems() const { return m_allowedItems; }
    // Fills the allowed items: X(), Y(), Z(), IJK(), ER(), IJKAct(), Q(), Tool.A(), Tool.B(),
    // Tool.C(), Tool.Alignment(), R().
    void BuildAllowedItems();
    // True when every token is allowed; the first one that is not is reported.
    bool CheckParameters(const vekTokenCO& tokens);
    // Queues "<name>(<item>,<item>,...)" for the tag towards the server; Captured.
    vekCMPAnswer SendToServer(const vekTokenCO& items);

private:
    vekTokenCO m_reportFormat;
    vekTokenCO m_allowedItems;
};
