// The probe-path file of a catalogue part: set directly or read from the part's element,
// always below the data folder "Data/ProbePaths/"; the node name that the element is
// searched for; and the look-up through the parts catalogues of the assembly manager that
// the user contexts hold. A file name that would leave the probe-path folder is refused.

#include "vekAssemblyMGR.h"
#include "vekDataPath.h"
#include "vekOemInfo.h"
#include "vekPartPPLoader.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestCatalogGuard.h"
#include "vekUserContextEx.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLPartsCatalog.h"

#include <memory>

namespace
{
// The name is relative to the probe-path folder. It is both the file set directly and the text of
// the ProbePath element, so both ways must lead to the same full name.
const char* const PROBE_PATH = "TestParts/ProbePath.xml";

// The data path of "Data/ProbePaths/" followed by the name.
vekString Expected(const char* name)
{
    vekString path = vekDataPath("Data/ProbePaths/", vekDATAPATH_INSTALL);
    NormalisePath(path, true);
    path += name;
    // The joined path passes through vekFileName, as the names given to the loader do, so the
    // comparison is not made with a raw concatenation.
    return vekFileName(path).GetFullName();
}

// The file is relative to the probe-path folder and stays empty where found is false.
struct PartRow
{
    const char* part;
    bool found;
    const char* file;
    const char* what;
};
} // namespace

// Three groups, each with a loader of its own, cover the ways to a probe path: set directly, read
// from an element, and looked up by part name. In all of them a failed attempt must leave the
// loader empty, so an old path can't pass for the result of a new request.
class vekPartPPLoaderUTest : public vekUTest
{
public:
    // Puts the test's own folder in front of the name before the base class resolves it.
    // "PartsWithProbePaths.xml" is thus looked for inside "vekPartPPLoaderUTest".
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekPartPPLoaderUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        // The guard has a name so that it lives until all three groups have run; an unnamed one
        // would end with its own statement.
        const vekUTestCatalogGuard catalogue;
        // Another program type merely adds a note, and the groups below run all the same.
        if (vekOemInfo::GetProgramType() != 1)
            AddNote("The program's own parts and rack catalogues are not looked at: they come with the edition "
                    "that carries the parts catalogue");
        TestSetPath();
        TestElement();
        TestPartLookup();
        return HasPassed();
    }

private:
    void TestSetPath()
    {
        vekPartPPLoader loader;
        Assert(11, loader.GetProbePathFile().IsEmpty(), "A new loader should know no file");
        loader.SetProbePathFile(vekFileName(PROBE_PATH));
        Assert(12, !loader.GetProbePathFile().IsEmpty(), "Probepath has not been set");
        // Comparing the end alone lets the loader's full name carry more in front of the expected
        // path.
        Assert(13, loader.GetFullName().EndsWith(Expected(PROBE_PATH)), "Incorrect probepath directory");
        loader.Clear();
        Assert(21, loader.GetProbePathFile().IsEmpty(), "Clear should forget the file");

        // In the second name the first ".." cancels "TestParts" and the next one climbs out of the
        // folder, so looking at the start of a name is not enough. The others climb at once, are
        // absolute, or use the backslash as separator.
        const char* const escaping[] = {"../Secret.xml", "TestParts/../../Secret.xml", "/etc/passwd", "..\\Secret.xml"};
        int check = 22;
        for (const char* name : escaping)
        {
            // A good path is set before each refusal, so the check also proves that the refused
            // call drops the earlier file.
            loader.SetProbePathFile(vekFileName(PROBE_PATH));
            vekString message("A probe-path file outside the probe-path folder should be refused: ");
            message += name;
            Assert(check++, !loader.SetProbePathFile(vekFileName(name)) && loader.GetProbePathFile().IsEmpty(), message);
        }
    }

    void TestElement()
    {
        vekXMLDoc document("ProbePathDoc");
        vekXMLElement part("TestPart", document);
        // The wanted child comes last, so the loader has to search past four others.
        const char* const children[][2] = {
            {"Elem1", "Value1"}, {"Elem2", "Value2"}, {"Elem3", "Value3"}, {"Elem4", "Value4"}, {"ProbePath", PROBE_PATH}};
        for (const auto& child : children)
            part.AddChild(vekXMLElement(child[0], child[1], document));
        document.GetRootElement()->AddChild(part);

        vekPartPPLoader loader;
        Assert(14, loader.ReadFromElement(part), "Failed to find ProbePath element");
        Assert(15, !loader.GetProbePathFile().IsEmpty(), "Probepath has not been set");
        Assert(16, loader.GetFullName().EndsWith(Expected(PROBE_PATH)), "Incorrect probepath directory");

        // The read above succeeded without SetNodeName, so this is the name a new loader starts
        // with.
        AssertText(17, loader.GetNodeName(), "ProbePath", "Incorrect node name set");
        loader.SetNodeName("NoneExistingNode");
        AssertText(19, loader.GetNodeName(), "NoneExistingNode", "Failed to set node name");
        // The loader still holds the path from check 14, and the failed read has to clear it.
        Assert(20, !loader.ReadFromElement(part) && loader.GetProbePathFile().IsEmpty(),
               "An element without a child of the node name should give no probe path");
    }

    void TestPartLookup()
    {
        vekPartPPLoader loader;
        // This must come before the manager joins the context below.
        Assert(30, !loader.LoadForPart("GHNPEG"), "Without an assembly manager in the user contexts nothing is found");

        // The manager points to the catalogues and the context to the manager. Locals end in
        // reverse order, so whatever is pointed to outlives its user.
        vekXMLCatalogCO catalogues;
        catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("PartsWithProbePaths.xml"), "", true));
        vekAssemblyMGR manager;
        manager.SetCatalogs(&catalogues);
        vekUserContextEx context;
        context.GetContext().Add(&manager);

        const PartRow rows[] = {
            {"GHNPEG", true, "Pegs/GHNPEG.xml", "a part whose entry names a probe path"},
            {"zudav-1 ov3", true, "Spheres/ZUDAV-1.xml", "a part name with a blank, in any case"},
            {"KV47D", false, "", "a part whose entry names no probe path"},
            {"Rack", false, "", "a part type is no part name"},
            {"CalibrationPlate", false, "", "a part type is no part name"},
            {"ESCAPING", false, "", "an entry naming a file outside the probe-path folder"},
        };
        // A row uses two numbers, one for the result and one for the file, so the six rows take 31
        // to 42.
        int check = 31;
        for (const PartRow& row : rows)
        {
            // Without this earlier file, a failed look-up that left the loader untouched would go
            // unnoticed.
            loader.SetProbePathFile(vekFileName("Stale.xml"));
            Assert(check++, loader.LoadForPart(row.part) == row.found, row.what);
            // A miss is compared with an empty text, because Expected would still build a path
            // from the folder.
            AssertText(check++, loader.GetFullName(), row.found ? Expected(row.file) : vekString(), row.what);
        }
        // The context holds the address of a local, which is taken out while the manager is still
        // alive.
        context.GetContext().Remove(&manager);
    }
};

VEK_REGISTER_UTEST(vekPartPPLoaderUTest);
