#pragma once
// The ordered list of sub-fitters the main fitter drives: each step runs every sub-fitter
// once, in the order they were added, handing the system from one to the next. The list
// owns its sub-fitters. Besides the one result (false only when every sub-fitter failed) it
// keeps which sub-fitters failed since the last Reset, so a partial failure can be seen.

#include "vekContainer.h"
#include "vekFitCalculator.h"

#include <vector>

class vekCompositeCalculator : public vekFitCalculator, public vekContainer
{
public:
    vekCompositeCalculator(vekFitter& fitter, int16_t errorMode);
    ~vekCompositeCalculator() override;

    // Takes ownership of the sub-fitter and appends it; a null one adds nothing.
    void Add(vekFitCalculator* subFitter);
    // The sub-fitter at the index, or null outside the list.
    vekFitCalculator* GetAt(int index) const;

    // Runs every sub-fitter once on the system; true when at least one run succeeded.
    bool Calculate(vekCoordinateSystem& system) override;
    // Resets every sub-fitter and forgets the failures. (Both bases name this operation;
    // emptying the list is Clear.)
    void Reset() override;
    // "\r\n" and each sub-fitter's report, or "No sub-fitters found\r\n" for an empty list.
    vekString Report() const override;

    // The list positions (from 0, ascending) of the sub-fitters whose run failed at least
    // once since the last Reset.
    const std::vector<int>& GetFailedPositions() const { return m_failed; }

    // Deletes every sub-fitter and empties the list (the container's Reset).
    void Clear();
    // Raises the capacity by 10.
    void Expand() override;

private:
    vekFitCalculator** m_items = nullptr;
    std::vector<int> m_failed;
};
