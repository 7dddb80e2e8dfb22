// The catalogue's look-ups: wrappers collected from the parents of the nodes whose text
// equals a value, and the first node of a query that steps to a parent and on to a sibling.

#include "vekFileUtils.h"
#include "vekUTest.h"
#include "vekXMLCatalog.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"
#include "vekXMLUTestTools.h"

class vekXMLCatalogUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        vekXMLUTestTools::ScratchFile copy(*this, "catalogs/TestPartsCatalog.xml");
        CopyFileTo(GetDataFilePath("catalogs/TestPartsCatalogOriginal.xml"), copy, true);
        vekXMLCatalog catalogue(copy, "", true, true);

        vekXMLElementCO parts(catalogue.GetDocument());
        catalogue.QueryMatchElements("/*/*/*/Name", "PIN M2 B4 L30 CF", "..", parts);
        Assert(1, parts.GetCount() == 1, "Wrong number of elements reutned");
        vekXMLElement name(catalogue.GetDocument());
        parts.GetAt(0).FindChild("Name", name, 1);
        AssertText(2, name.GetText(), "PIN M2 B4 L30 CF", "Wrong element returned");

        vekXMLElement connector(catalogue.GetDocument());
        catalogue.FindNode("/*/Body/Part/Name[text()='VX60']/../UpperConnector", connector);
        AssertText(3, connector.GetText(), "KinMount", "Failed to resolve XPath correctly");

        // The value is compared exactly, and a relative path from each match collects what
        // it reaches.
        vekXMLElementCO none(catalogue.GetDocument());
        Assert(4, !catalogue.QueryMatchElements("/*/*/*/Name", "pin m2 b4 l30 cf", "..", none) && none.GetCount() == 0,
               "The value test inside the query should be exact");
        vekXMLElementCO connectors(catalogue.GetDocument());
        Assert(5, catalogue.QueryMatchElements("/*/*/*/Name", "HUB M2 5", "../LowerConnectors/LowerConnector", connectors) &&
                      connectors.GetCount() == 5,
               "Every node the relative path reaches should be collected");
        vekXMLElement first(catalogue.GetDocument());
        Assert(6, catalogue.FindNode("//UpperConnector[text()='M2']/../Name", first) && SameText(first.GetText(), "PIN M2 B4 L30 CF"),
               "The first node in document order should be found");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLCatalogUTest);
