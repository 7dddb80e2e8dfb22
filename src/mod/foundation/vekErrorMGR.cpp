#include "vekErrorMGR.h"

#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekPathUtils.h"
#include "vekString.h"

void vekErrorMGR::Report(const char* message, const char* fileName, int32_t line, int32_t column, int32_t severity)
{
    vekString file(fileName);
    MakeAbsoluteFromCurrent(file);
    GetHandler()->Report(message, file, line, column, severity);
}

void vekErrorMGR::Add(const char* message)
{
    GetHandler()->Add(message);
}

void vekErrorMGR::ClearErrors()
{
    GetHandler()->Clear();
}

vekString vekErrorMGR::GetLastErrorText()
{
    const vekErrorInfoCO& errors = GetHandler()->GetErrors();
    if (errors.GetCount() == 0)
        return vekString();
    return errors.GetAt(errors.GetCount() - 1).Format();
}

vekString vekErrorMGR::GetErrorMessages()
{
    return GetHandler()->GetErrors().GetMessages();
}

vekErrorHandler* vekErrorMGR::GetHandler()
{
    // Made on first use, so that reports from the constructors of other static objects
    // find it, and never destroyed, so that reports during exit find it too.
    static vekErrorHandler* handler = new vekErrorHandler();
    return handler;
}
