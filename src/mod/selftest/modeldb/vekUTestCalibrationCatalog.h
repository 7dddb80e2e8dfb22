#pragma once
// The calibration tests' parts catalogue: while it lives, an assembly manager holding the
// test catalogue "catalogs/CalibrationCatalog.xml" is in a user context of the program, so
// calibration parts find their catalogue entries and build their models.

#include "vekAssemblyMGR.h"
#include "vekUserContextEx.h"
#include "vekXMLCatalogCO.h"

class vekUTest;

class vekUTestCalibrationCatalog
{
public:
    // The catalogue under the test's data root.
    explicit vekUTestCalibrationCatalog(vekUTest& test);
    vekUTestCalibrationCatalog(const vekUTestCalibrationCatalog&) = delete;
    vekUTestCalibrationCatalog& operator=(const vekUTestCalibrationCatalog&) = delete;
    ~vekUTestCalibrationCatalog();

private:
    vekXMLCatalogCO m_catalogues;
    vekAssemblyMGR m_assemblies;
    vekUserContextEx m_context;
};
