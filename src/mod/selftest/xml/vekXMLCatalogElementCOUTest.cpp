// The collection of catalogue elements: elements made from nodes of another document of the
// same structure resolve in the catalogue by their paths, the order added is kept, copies
// are independent, and a reset empties the collection.

#include "vekUTest.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLPartsCatalog.h"
#include "vekXMLUTestTools.h"

#include <vector>

class vekXMLCatalogElementCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        vekXMLDoc document("newDoc");
        std::vector<vekXMLElement> nodes; // name1 to name8
        for (const char* name : {"name1", "name2", "name3", "name4", "name5", "name6", "name7", "name8"})
            nodes.emplace_back(name, document);
        for (int n : {2, 3, 4, 5, 6, 7, 0, 1})
            document.GetRootElement()->AddChild(nodes[static_cast<size_t>(n)]);

        vekXMLUTestTools::ScratchFile file(*this, "TempCatalog.xml");
        document.Save(file);
        vekXMLPartsCatalog catalogue(file, "", true);

        vekXMLCatalogElementCO collection;
        collection.Add(&catalogue, nodes[0].GetNode());
        collection.Add(&catalogue, nodes[1].GetNode());
        AssertText(1, collection.GetAt(0).GetName(), "name1", "Wrong element returned");
        AssertText(2, collection.GetAt(1).GetName(), "name2", "Wrong element returned");
        for (size_t n = 2; n < nodes.size(); ++n)
            collection.Add(&catalogue, nodes[n].GetNode());
        AssertText(4, collection.GetAt(7).GetName(), "name8", "Wrong element returned");

        vekString path;
        nodes[7].GetXPath(path);
        vekXMLCatalogElement element(&catalogue, path);
        collection.Add(element);
        AssertText(5, collection.GetAt(8).GetName(), "name8", "Wrong element returned");

        // The stored copy is the collection's own: changing the original leaves it alone.
        element.SetPath("/newDoc/name3");
        Assert(5, SameText(collection.GetAt(8).GetName(), "name8") && SameText(element.GetName(), "name3"),
               "An added element should be a copy");
        element.SetPath(path);

        collection.Reset();
        Assert(6, collection.GetCount() == 0, "Collection not reset");
        Assert(7, collection.IsEmpty(), "Collection not empty");
        collection.Add(element);
        AssertText(9, collection.GetAt(0).GetName(), "name8", "Wrong element returned");
        Assert(9, collection.GetAt(1).GetName().IsEmpty() && collection.GetAt(-1).GetCatalogue() == nullptr,
               "An index outside the collection should resolve to nothing");

        // More elements than fit on one page stay in order.
        for (int round = 0; round < 3; ++round)
            for (size_t n = 0; n < nodes.size(); ++n)
                collection.Add(&catalogue, nodes[n].GetNode());
        Assert(10, collection.GetCount() == 25 && SameText(collection.GetAt(24).GetName(), "name8") &&
                       SameText(collection.GetAt(13).GetName(), "name5"),
               "Elements beyond the first page should keep their order");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLCatalogElementCOUTest);
