// "OnScanReport" accepts and refuses exactly the item lists every report-format command does.

#include "vekIPPCxOnScanReport.h"
#include "vekIPPCxOnReportUTestBase.h"

class vekIPPCxOnScanReportUTest : public vekIPPCxOnReportUTestBase<vekIPPCxOnScanReport>
{
};

VEK_REGISTER_UTEST(vekIPPCxOnScanReportUTest);
