#pragma once
// Handler of the property answers (GetProp, EnumProp, GetPropE, SetProp and the SetProp
// events): stores every "Tool.<name>(<value>)" and "FoundTool.<name>(<value>)" in the
// current or found tool, makes "Tool.Name" the current tool, and splits lines that carry
// several properties. Remembers whether a command of its group was answered with an error.

#include "vekRxHDLR.h"

class vekRxToolPropHDLR : public vekRxHDLR
{
public:
    explicit vekRxToolPropHDLR(zolRxEvents* serverInterface, bool errorSeen = false);
    ~vekRxToolPropHDLR() override;

    // A text that no property form accepts is ignored.
    void OnData(const vekString& text) override;
    // Notes the error, then reports it as every handler does.
    void OnError(const vekString& text) override;
    // Takes the error flag of another property handler.
    void TakeResult(vekIPPRxHandler* other) override;
    vekRxToolPropHDLR* Clone() const override;

    void ClearError() { m_errorSeen = false; }
    bool HasError() const { return m_errorSeen; }

private:
    bool m_errorSeen;
};
