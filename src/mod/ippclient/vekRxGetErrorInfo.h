#pragma once
// Handler of GetErrorInfo answers: the first double-quoted text becomes the server
// interface's error information text; an answer without one is ignored.

#include "vekRxHDLR.h"

class vekRxGetErrorInfo : public vekRxHDLR
{
public:
    explicit vekRxGetErrorInfo(zolRxEvents* serverInterface);
    ~vekRxGetErrorInfo() override;
    void OnData(const vekString& text) override;
    vekRxGetErrorInfo* Clone() const override;
};
