#pragma once
// A gauge comparator for tests: it keeps a copy of the measurements of its last measure run
// (the gauge ends its runs by itself, emptying the component data), and can be told to fail
// its next measure start, as a refused start would.

#include "vekError.h"
#include "vekGageComparator.h"
#include "vekMeasurementCO.h"

class vekGageCMPTester : public vekGageComparator
{
public:
    vekGageCMPTester();
    ~vekGageCMPTester() override;

    // A tester when there is no comparator; nothing otherwise.
    static void CreateInstance();

    // As the gauge comparator; a successful end with measurements copies them first.
    vekError EndMeasure(const vekCMPStateInfo& info) override;
    // The injected error once, when one is set; else as the gauge comparator.
    vekError StartMeasure(const vekCMPStateInfo& info) override;

    const vekMeasurementCO& GetLastMeasureRun() const { return m_lastRun; }
    void FailNextStart(const vekError& error) { m_nextStartError = error; }

private:
    vekMeasurementCO m_lastRun;
    vekError m_nextStartError;
};
