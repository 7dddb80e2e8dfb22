#pragma once
// The counting response handler of the program replay test: counts the acknowledgements,
// data lines, completions and errors of the commands sent, keeps the data and error texts in
// arrival order and reads points from the data texts (one point per three comma-separated
// values).

#include "vekIPPRxHandler.h"
#include "vekPointArray.h"
#include "vekStringArray.h"

class vekIPPRxFileTestHandler : public vekIPPRxHandler
{
public:
    vekIPPRxFileTestHandler();
    explicit vekIPPRxFileTestHandler(const vekMask& mask);
    ~vekIPPRxFileTestHandler() override;

    void OnAcknowledge() override;
    void OnComplete() override;
    void OnData(const vekString& text) override;
    void OnError(const vekString& text) override;
    // The counts, the flag and the point count; not the texts or points.
    vekIPPRxHandler* Clone() const override;

    // Every count, flag, text and point back to nothing.
    void Reset();

    int GetAcknowledgeCount() const { return m_acknowledgeCount; }
    int GetDataCount() const { return m_dataCount; }
    int GetCompleteCount() const { return m_completeCount; }
    int GetErrorCount() const { return m_errorCount; }
    bool HasError() const { return m_errorSeen; }
    const vekStringArray& GetDataTexts() const { return m_dataTexts; }
    const vekStringArray& GetErrorTexts() const { return m_errorTexts; }
    int GetPointCount() const { return m_pointCount; }
    const vekPointArray& GetPoints() const { return m_points; }

private:
    int m_acknowledgeCount = 0;
    int m_dataCount = 0;
    int m_completeCount = 0;
    int m_errorCount = 0;
    bool m_errorSeen = false;
    vekStringArray m_dataTexts;
    vekStringArray m_errorTexts;
    int m_pointCount = 0;
    vekPointArray m_points;
};
