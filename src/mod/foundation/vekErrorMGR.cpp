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

namespace
{
// Made on first use, so that reports from the constructors of other static objects find it,
// and not destroyed at exit, so that reports during exit find it too.
vekErrorHandler* s_handler = nullptr;
} // namespace

vekErrorHandler* vekErrorMGR::GetHandler()
{
    if (s_handler == nullptr)
        s_handler = new vekErrorHandler(); // deleted by DestroyHandler only
    return s_handler;
}

void vekErrorMGR::DestroyHandler()
{
    delete s_handler;
    s_handler = nullptr;
}
