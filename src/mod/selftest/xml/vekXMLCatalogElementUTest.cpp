// The catalogue element: a part found by a query, its attribute, its child and the child's
// parent, and a path set from text.

#include "vekFileUtils.h"
#include "vekUTest.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLPartsCatalog.h"
#include "vekXMLUTestTools.h"

// Finds one part of a copied catalogue file by query and follows it with element wrappers: down to
// its supplier, back up to the part, and then by bare path text. The same part wrapper is moved on
// by SetPath half way through, so the later checks start from the supplier and not from the part.
// The last checks use elements with no catalogue or a blank path, and look-ups that fail.
class vekXMLCatalogElementUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        vekXMLUTestTools::ScratchFile copy(*this, "catalogs/PartsBox.xml");
        CopyFileTo(GetDataFilePath("catalogs/PartsBoxRef.xml"), copy, true);
        vekXMLPartsCatalog catalogue(copy, "", true);

        vekXMLCatalogElementCO found;
        // The query matches the Name node by its text, and the closing /.. steps up to the part
        // that holds it, so the attribute and child checks below start from the part.
        catalogue.Query("/*/*/*/Name[text()='VX60']/..", found);
        Assert(1, found.GetCount() == 1, "Should have been one VX60");
        vekXMLCatalogElement part;
        part.Assign(found.GetAt(0));
        AssertText(2, part.GetAttribute("Name"), "VX60", "Wrong element returned");

        vekXMLCatalogElement child;
        const bool hasChild = part.FindChild("Supplier", child, 1);
        Assert(4, hasChild, "Failed to find child element");
        vekString childPath;
        if (hasChild)
        {
            AssertText(5, child.GetName(), "Supplier", "Wrong element returned");
            AssertText(6, child.GetText(), "Brantel", "Wrong text returned");
            childPath = child.GetPath();
            // The target starts with a path that leads nowhere, so the checks on it can pass just
            // when GetParent has overwritten that path.
            vekXMLCatalogElement parent(part.GetCatalogue(), "/rubbish/xpath");
            Assert(7, child.GetParent(parent), "Failed to get parent");
            AssertText(8, parent.GetAttribute("Name"), "VX60", "Wrong element returned");
            Assert(8, SameText(parent.GetPath(), part.GetPath()) && parent.GetCatalogue() == &catalogue,
                   "The parent should replace the target's path and catalogue");
        }
        part.SetPath(childPath);
        AssertText(10, part.GetName(), "Supplier", "Wrong element returned");

        // A blank path keeps the old one; an element without catalogue or path finds nothing.
        part.SetPath(" \t");
        AssertText(11, part.GetName(), "Supplier", "A blank path should keep the old one");
        vekXMLCatalogElement loose(nullptr, "/PartsBox");
        vekXMLCatalogElement blank(&catalogue, "");
        vekXMLCatalogElement out(&catalogue, "/PartsBox/Body");
        Assert(12, loose.GetName().IsEmpty() && blank.GetText().IsEmpty() && !blank.IsSet() && !loose.IsSet(),
               "An element without catalogue or path should resolve to nothing");
        Assert(13, !loose.FindChild("Body", out) && !blank.GetParent(out) && SameText(out.GetPath(), "/PartsBox/Body"),
               "A failed look-up should leave the out element alone");
        // By now part stands on the Supplier element, which has no Supplier below it and no second
        // Name.
        Assert(14, !part.FindChild("Supplier", out) && !part.FindChild("Name", out, 2),
               "A child that is not there should not be found");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLCatalogElementUTest);
