#pragma once
// Hands the rows of an I++ client's traffic log (vekLabelArrayReporter) to the command log
// window of a machine interface, as they come: no filters, nothing kept.

#include "vekLabelArrayReporter.h"

class OrvaneInterface;

class OrvaneLogReporter : public vekLabelArrayReporter
{
public:
    // The interface is not owned; its log window is looked up at every row, so rows before
    // the interface has a window are dropped.
    explicit OrvaneLogReporter(OrvaneInterface* owner);
    ~OrvaneLogReporter() override;

    void AddEntry(const vekCommandWindowEntry& entry, int kind) override;
    void Clear() override;
    void LoadFilters() override;
    // Every row passes.
    bool PassesFilter(const vekCommandWindowEntry& entry) override;

private:
    OrvaneInterface* m_owner;
};
