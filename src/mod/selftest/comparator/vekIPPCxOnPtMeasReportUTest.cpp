// "OnPtMeasReport" accepts and refuses exactly the item lists every report-format command does.

#include "vekIPPCxOnPtMeasReport.h"
#include "vekIPPCxOnReportUTestBase.h"

class vekIPPCxOnPtMeasReportUTest : public vekIPPCxOnReportUTestBase<vekIPPCxOnPtMeasReport>
{
};

VEK_REGISTER_UTEST(vekIPPCxOnPtMeasReportUTest);
