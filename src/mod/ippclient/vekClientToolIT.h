#pragma once
// Walks a vekClientToolCO. The count is read at every step.

#include "vekTypedIT.h"

class vekClientTool;
class vekClientToolCO;

class vekClientToolIT : public vekTypedIT<vekClientToolCO>
{
public:
    explicit vekClientToolIT(vekClientToolCO& collection, int mode = PLAIN);
    // A read-only walk.
    explicit vekClientToolIT(const vekClientToolCO& collection);
    // Walks the same collection in the same mode, from the start.
    vekClientToolIT(const vekClientToolIT& other);
    ~vekClientToolIT() override;

    // The tool at the current position; null outside the collection.
    const vekClientTool* Get() const;
};
