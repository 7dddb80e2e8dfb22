/*
 * Stores the answer in the same parameter list that carries the inputs, so an input named "Return"
 * would read back as an answer.
 */
#include "vekDlgCallbackInfo.h"

namespace
{
constexpr const char* RETURN_PARAMETER = "Return";
} // namespace

vekDlgCallbackInfo::vekDlgCallbackInfo(int code, void* data)
    : vekCallbackInfo(code, data)
{
}

vekDlgCallbackInfo::~vekDlgCallbackInfo() = default;

void vekDlgCallbackInfo::SetReturn(const vekString& text)
{
    m_parameters.SetValue(RETURN_PARAMETER, text);
}

vekString vekDlgCallbackInfo::GetReturn() const
{
    return m_parameters.GetValue(RETURN_PARAMETER);
}
