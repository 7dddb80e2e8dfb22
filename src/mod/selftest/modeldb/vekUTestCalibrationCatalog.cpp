/*
 * Wires one test catalogue into an assembly manager, and that manager into a user context.
 */
#include "vekUTestCalibrationCatalog.h"

#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekXMLPartsCatalog.h"

vekUTestCalibrationCatalog::vekUTestCalibrationCatalog(vekUTest& test)
{
    vekString file("catalogs");
    file += GetPathSeparator();
    file += "CalibrationCatalog.xml";
    m_catalogues.Add(new vekXMLPartsCatalog(test.vekUTest::GetDataFilePath(file), "", true));
    m_assemblies.SetCatalogs(&m_catalogues);
    m_context.GetContext().Add(&m_assemblies, false);
}

// Members die in reverse order: the context first, then the manager, then the catalogues.
vekUTestCalibrationCatalog::~vekUTestCalibrationCatalog() = default;
