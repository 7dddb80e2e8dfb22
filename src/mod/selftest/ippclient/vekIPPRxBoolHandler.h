#pragma once
// A response handler for tests of boolean commands: counts acknowledges and completions
// and keeps the boolean answer; ignores data payloads. Mask VEK_IPP_GROUP_BOOL unless
// given one.

#include "vekIPPRxHandler.h"

#include <cstdint>

class vekIPPRxBoolHandler : public vekIPPRxHandler
{
public:
    vekIPPRxBoolHandler();
    explicit vekIPPRxBoolHandler(vekMask mask);

    void OnAcknowledge() override;
    void OnComplete() override;
    // flag := the text's first integer is not 0 (no integer: false).
    void OnValue(const vekString& text) override;
    vekIPPRxHandler* Clone() const override;

    int GetAcknowledgeCount() const { return m_acknowledgeCount; }
    int GetCompleteCount() const { return m_completeCount; }
    bool GetFlag() const { return m_flag; }
    void Reset();

private:
    int32_t m_acknowledgeCount = 0;
    int32_t m_dataCount = 0; // never changes
    int32_t m_completeCount = 0;
    bool m_flag = false;
};
