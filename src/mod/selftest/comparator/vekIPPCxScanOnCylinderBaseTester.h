#pragma once
// The circle and helix scan base made concrete for its test: tag 1, no arguments, parsing
// nothing, with an output and an input double of its own (both formats empty).

#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxScanOnCylinderBase.h"

#include <memory>

class vekIPPCxScanOnCylinderBaseTester : public vekIPPCxScanOnCylinderBase
{
public:
    vekIPPCxScanOnCylinderBaseTester() : vekIPPCxScanOnCylinderBaseTester(std::make_unique<Handlers>()) {}
    void ParseArguments() override {}
    vekIPPCxOutputHDLRTester& GetOutputTester() { return m_handlers->output; }

private:
    struct Handlers
    {
        vekIPPCxOutputHDLRTester output;
        vekIPPCxInputHDLRTester input;
    };
    // The handlers are made before the base that points at them, and outlive it.
    explicit vekIPPCxScanOnCylinderBaseTester(std::unique_ptr<Handlers> handlers)
        : vekIPPCxScanOnCylinderBase(1, "", &handlers->output, &handlers->input), m_handlers(std::move(handlers))
    {
    }
    std::unique_ptr<Handlers> m_handlers;
};
