#pragma once
// Handler of the commands that answer one boolean (IsHomed, IsUserEnabled, ...): keeps the
// last value.

#include "vekRxHDLR.h"

class vekRxBoolHDLR : public vekRxHDLR
{
public:
    explicit vekRxBoolHDLR(zolRxEvents* serverInterface);
    ~vekRxBoolHDLR() override;

    // True when the first integer of the text is not 0; false for a text without one.
    void OnValue(const vekString& text) override;
    vekRxBoolHDLR* Clone() const override;
    bool GetValue() const { return m_value; }

private:
    bool m_value = false;
};
