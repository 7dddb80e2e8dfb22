#pragma once
// The record a parameter list hands its change callback: the code (parameter added or
// changed), the list's user data as data, the parameter's name as text, the list itself
// and the parameter's value text.

#include "vekCallbackInfo.h"
#include "vekString.h"

class vekParameterList;

class vekParametersCBInfo : public vekCallbackInfo
{
public:
    vekParametersCBInfo(int code, void* userData, vekParameterList* list, const vekString& valueText);
    ~vekParametersCBInfo() override;

    // The list, not owned.
    vekParameterList* GetParameterList() const { return m_list; }
    const vekString& GetValueText() const { return m_valueText; }

private:
    vekParameterList* m_list;
    vekString m_valueText;
};
