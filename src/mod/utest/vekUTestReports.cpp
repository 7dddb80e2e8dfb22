/*
 * Looks at the process-wide handler's error list: its length, and its last entry by index. An
 * empty list matches nothing, which also keeps the index from becoming -1.
 */
#include "vekUTestReports.h"

#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekErrorMGR.h"

int GetReportCount()
{
    return vekErrorMGR::GetHandler()->GetErrors().GetCount();
}

bool LastReportIs(const char* message, const char* fileName)
{
    const vekErrorInfoCO& errors = vekErrorMGR::GetHandler()->GetErrors();
    if (errors.GetCount() == 0)
        return false;
    const vekErrorInfo& last = errors.GetAt(errors.GetCount() - 1);
    return last.GetMessage() == message && last.GetFileName() == fileName;
}
