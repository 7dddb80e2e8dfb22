#pragma once
// The command log of a machine interface as the frame's command window: each row the
// interface logs goes to the window's AddEntry (flag 0), Clear to its Clear, so the window's
// display filter and recording see every row. The window is not owned and must outlive the log.

#include "OrvaneLogIF.h"

class vekLabelArrayReporter;

class OrvaneCommandLog : public OrvaneLogIF
{
public:
    explicit OrvaneCommandLog(vekLabelArrayReporter& window);
    ~OrvaneCommandLog() override;

    void AddEntry(const vekCommandWindowEntry& entry) override;
    void Clear() override;

private:
    vekLabelArrayReporter& m_window;
};
