#pragma once
// A response handler for tests: counts acknowledges, data payloads and completions and
// keeps the last boolean answer. Mask VEK_IPP_GROUP_PLAIN unless given one.

#include "vekIPPRxHandler.h"

#include <cstdint>

class vekIPPRxTestHandler : public vekIPPRxHandler
{
public:
    vekIPPRxTestHandler();
    explicit vekIPPRxTestHandler(vekMask mask);

    void OnAcknowledge() override;
    void OnComplete() override;
    void OnData(const vekString& text) override;
    // flag := the text's first integer is not 0 (no integer: false).
    void OnValue(const vekString& text) override;
    // A copy with the same mask, counts and flag.
    vekIPPRxHandler* Clone() const override;

    int GetAcknowledgeCount() const { return m_acknowledgeCount; }
    int GetDataCount() const { return m_dataCount; }
    int GetCompleteCount() const { return m_completeCount; }
    bool GetFlag() const { return m_flag; }
    // Counts 0, flag false; the mask stays.
    void Reset();

private:
    int32_t m_acknowledgeCount = 0;
    int32_t m_dataCount = 0;
    int32_t m_completeCount = 0;
    bool m_flag = false;
};
