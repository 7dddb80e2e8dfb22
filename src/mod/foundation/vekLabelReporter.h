#pragma once
// A label reporter that is also a collection of listeners (the status bar).

#include "vekLabelReporterBase.h"
#include "vekListenerCO.h"

class vekLabelReporter : public vekLabelReporterBase, public vekListenerCO
{
public:
    vekLabelReporter() = default;
    ~vekLabelReporter() override;
};
