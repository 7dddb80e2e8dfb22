/*
 * Copies the value text but only points to the list, which must outlive the record.
 */
#include "vekParametersCBInfo.h"

vekParametersCBInfo::vekParametersCBInfo(int code, void* userData, vekParameterList* list, const vekString& valueText)
    : vekCallbackInfo(code, userData)
    , m_list(list)
    , m_valueText(valueText)
{
}

vekParametersCBInfo::~vekParametersCBInfo() = default;
