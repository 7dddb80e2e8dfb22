#pragma once
// Calibration definitions held by value in pages (96 to a page), in the order added.

#include "vekCMPCalibDefinition.h"
#include "vekTypedPagedCO.h"

class vekCMPCalibDefinitionCO : public vekTypedPagedCO<vekCMPCalibDefinition>
{
public:
    static constexpr int DEFINITIONS_PER_PAGE = 96;

    vekCMPCalibDefinitionCO();
    ~vekCMPCalibDefinitionCO() override;

    // Appends a copy; true.
    bool Add(const vekCMPCalibDefinition& definition);
    // The definition at the index (0 to count - 1; not checked).
    vekCMPCalibDefinition& GetAt(int index) { return At(index); }
    const vekCMPCalibDefinition& GetAt(int index) const { return At(index); }
};
