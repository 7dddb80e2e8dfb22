#pragma once
// A request to a dialog carried to listeners: the caller fills the parameter list with
// named inputs, sends the record, and reads the answer from the parameter "Return".

#include "vekCallbackInfo.h"
#include "vekParameterList.h"

class vekDlgCallbackInfo : public vekCallbackInfo
{
public:
    // An empty list without callback.
    vekDlgCallbackInfo(int code, void* data);
    ~vekDlgCallbackInfo() override;

    vekParameterList& GetParameterList() { return m_parameters; }
    const vekParameterList& GetParameterList() const { return m_parameters; }
    // Sets the parameter "Return".
    void SetReturn(const vekString& text);
    // The value text of "Return"; empty when no answer was given.
    vekString GetReturn() const;

private:
    vekParameterList m_parameters;
};
