// The parts catalogue on a catalogue of probe parts: value look-ups, element searches, XML
// text of parts, search terms, look-up by identifier, connector look-ups, removing a part,
// saving and validation, and the speed of loading and searching. Two routines assemble a
// probe tool from the catalogue: each next part is the one whose upper connector type is
// the lower connector type of the part before.

#include "vekBenchmark.h"
#include "vekFile.h"
#include "vekFileDiff.h"
#include "vekFileUtils.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLPartsCatalog.h"
#include "vekXMLSearchTerm.h"
#include "vekXMLSearchTermCO.h"
#include "vekXMLUTestPartsBox.h"
#include "vekXMLUTestTools.h"

using vekXMLUTestTools::ScratchFile;

namespace
{
// One step down the chain of parts: the part P, reached by the upper connector type U.
struct ChainStep
{
    // The text of the part's Name element, used both to look through the names found and to query
    // the part.
    const char* part;
    // Has to equal the lower connector type of the step before; the first step has no predecessor
    // and starts from its own type.
    const char* upper;
    // This and the next text are handed to Assert unchanged as the failure messages of TakePart.
    const char* notInArray;
    const char* notOne;
    const char* connector; // the expected lower connector type; null: no connector checks
};

// The three constants link up: VX60 ends in VX60Module, where KR40 begins; KR40 ends in
// KR40-1Holder, where TD70 begins; TD70 ends in M3, where each routine continues with a part of
// its own.
const ChainStep VX60 = {"VX60", "KinMount", "No VX60 in array", "Should be exactly one VX60 element", "VX60Module"};
const ChainStep KR40 = {"KR40-1", "VX60Module", "No KR40-1 in array", "Should be exactly one KR40-1 element", "KR40-1Holder"};
const ChainStep TD70 = {"TD70-1", "KR40-1Holder", "No TD70-1 in array", "Should be exactly one TD70-1 element", "M3"};
} // namespace

// One catalogue object passes through all the routines, and each hands its last check number to
// the next, so the numbering depends on the order. The look-ups and both tool routines come first,
// because TestSearches deletes a part from the catalogue and later steps count on its absence.
class vekXMLPartsCatalogUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        SetBenchmark(new vekBenchmark());
        // The catalogue works on a copy, so the reference data file stays as it is.
        ScratchFile copy(*this, "catalogs/TestPartsCatalog.xml");
        // Nothing is copied to this path; the file appears when TestSearches saves the catalogue.
        ScratchFile saved(*this, "catalogs/CopyOfCatalog.xml");
        // The catalogue is checked against the schema beside it.
        ScratchFile schema(*this, "catalogs/TestPartsCatalog.xsd");
        CopyFileTo(GetDataFilePath("catalogs/TestPartsCatalogOriginal.xml"), copy, true);
        CopyFileTo(GetDataFilePath("catalogs/TestPartsCatalog.xsd"), schema, true);
        // Created after both copies, since it reads them, and declared after the scratch files, so
        // it is destroyed before they are.
        vekXMLPartsCatalog catalogue(copy, "", true);

        // The calls run from the inside out: TestValues answers 24, the flat tool takes the
        // numbers up to 51 and the nested one those up to 88, provided no step ends early.
        const int n = TestNestedToolFromCatalog(catalogue, TestToolFromCatalog(catalogue, TestValues(catalogue)));
        TestSearches(catalogue, n, saved);
        return HasPassed();
    }

    // Builds a flat tool: every part copied to the root of a new document, which must equal
    // the reference file. Answers the last check number used.
    int TestToolFromCatalog(vekXMLPartsCatalog& catalogue, int k)
    {
        vekXMLDoc tool("Tool");
        vekXMLElement* root = tool.GetRootElement();
        vekStringArray names;
        vekXMLCatalogElementCO found;
        vekXMLElement copy(tool);
        // A complete round uses seven numbers, three in TakePart and four in CheckConnector, so
        // the three rounds here go from 25 to 45.
        for (const ChainStep* step : {&VX60, &KR40, &TD70})
        {
            if (!TakePart(catalogue, *step, step == &VX60, names, found, copy, k))
                return k;
            root->AddChild(copy);
            k = CheckConnector(copy, step->connector, k);
        }
        // The last part of the flat tool. Its connector is null because nothing can be attached to
        // it, as the missing LowerConnectors element confirms below.
        const ChainStep pin = {"PIN M3 B4 L21 SS", "M3", "No 'PIN M3 B4 L21 SS' in array",
                               "Should be exactly one PIN M3 B4 L21 SS element", nullptr};
        if (!TakePart(catalogue, pin, false, names, found, copy, k))
            return k;
        root->AddChild(copy);
        vekXMLElement child(tool);
        // On vekXMLElement, FindChild answers 0 for a child it found, so the 1 expected here means
        // there is none.
        Assert(++k, copy.FindChild("LowerConnectors", child, 1) == 1, "Should not find child");
        vekXMLCatalogElementCO none;
        // The name differs from the pin above only in B5 instead of B4. A name that does not occur
        // must give an empty result.
        catalogue.QueryMatches("//Name", "PIN M3 B5 L21 SS", "../LowerConnectors", none);
        Assert(++k, none.IsEmpty(), "Should be no elements");

        ScratchFile written(*this, "catalogs/ToolFromCatalog.xml");
        tool.Save(written);
        // The tool has to be saved before this opens the file. Both files are declared after
        // `written` and are therefore destroyed before it.
        vekFile ours(written, 'r');
        vekFile reference(GetDataFilePath("catalogs/ToolFromCatalogRef.xml"), 'r');
        vekFileDiff diff(ours, reference);
        // The answer is the first differing line, or -1 when the files are equal, so the message
        // has a useful number only on failure.
        const int line = diff.FindFirstDifference();
        vekString message;
        message.Format("ToolFromCatalog.xml differs from ref on line- %d", line);
        Assert(++k, line == -1, message);
        return k;
    }

    // Builds a nested tool: every part copied inside the copy of the part before. Answers
    // the last check number used.
    int TestNestedToolFromCatalog(vekXMLPartsCatalog& catalogue, int k)
    {
        vekXMLDoc tool("Tool");
        // Marks where the next part goes. It starts at the root and moves one level down with each
        // part that is added through the two-argument AddChild.
        vekXMLElement place(*tool.GetRootElement());
        vekStringArray names;
        vekXMLCatalogElementCO found;
        vekXMLElement copy(tool);
        // Converts M3 to M2, so that the chain can go on from the M3 end of TD70 to a hub with an
        // M2 upper connector.
        const ChainStep adapter = {"ADAPT M3-M2 L5", "M3", "No ADAPT M3-M2 L5 in array",
                                   "Should be exactly one ADAPT M3-M2 L5 element", "M2"};
        for (const ChainStep* step : {&VX60, &KR40, &TD70, &adapter})
        {
            if (!TakePart(catalogue, *step, step == &VX60, names, found, copy, k))
                return k;
            // The second argument receives the element just added, so the next round attaches its
            // part inside this one.
            place.AddChild(copy, place);
            k = CheckConnector(copy, step->connector, k);
        }

        const ChainStep hub = {"HUB M2 5", "M2", "No HUB M2 5 in array", "Should be exactly one HUB M2 5 element", nullptr};
        if (!TakePart(catalogue, hub, false, names, found, copy, k))
            return k;
        place.AddChild(copy, place);
        // `found` still holds the hub inside the catalogue, not its copy in the tool. The query
        // has to come before the next TakePart, which refills `found`.
        const int number = catalogue.FindLowerConnectorNumber(found.GetAt(0), "Z", 0, 1, 0);
        vekString message;
        message.Format("Got connector %d, Expected 4", number);
        Assert(++k, number == 4, message);
        vekString type;
        Assert(++k, catalogue.GetLowerConnectorType(found.GetAt(0), number, type), "Failed to find lower connector type");
        message.Format("Got type %s, expected M2", type.GetString());
        AssertText(++k, type, "M2", message);

        const ChainStep stylus = {"PIN M2 B2 L20 SS", "M2", "No 'PIN M2 B2 L20 SS' in array",
                                  "Should be exactly one PIN M2 B2 L20 SS element", nullptr};
        if (!TakePart(catalogue, stylus, false, names, found, copy, k))
            return k;
        vekString text;
        text.Format("%d", number);
        // Records which of the hub's connectors carries the stylus. It goes into the copy before
        // the copy goes into the tool, so the two arrive there together.
        copy.AddChild(vekXMLElement("AttachedToConnector", text, tool));
        place.AddChild(copy);
        vekXMLElement deepest(tool);
        // Six nested parts: VX60, KR40-1, TD70-1, the adapter, the hub and the stylus, with the
        // connector number 4 inside the last. FindByPath answers 0 when it finds the path. The
        // check reuses the last number of TakePart.
        Assert(k, tool.GetRootElement()->FindByPath("Part.Part.Part.Part.Part.Part.AttachedToConnector", deepest, '.') == 0 &&
                      SameText(deepest.GetText(), "4"),
               "Each copy should sit inside the one before");
        return k;
    }

private:
    // Checks 1 to 24: value look-ups, XML text and element searches. Answers 24.
    int TestValues(vekXMLPartsCatalog& catalogue)
    {
        vekStringArray names;
        vekUTestProcessorTimer timer;
        const bool found = catalogue.GetValues("//UpperConnector", "M2", "ancestor::Part/Name", names);
        // Read directly after the search, so that the checks below do not count towards its time.
        const double seconds = timer.GetElapsed();
        Assert(1, found, "Failed to find UpperConnectors");
        Assert(2, names.GetCount() >= 6, "Expected at least 6 elements");
        AssertTime(3, seconds, 0.5, "Catalog Search");
        Assert(4, names.Contains("SWIVEL M2 OFFSET Upper"), "Did not find SWIVEL M2 OFFSET Upper");

        // Evaluated from the Name element that matched: up to its part, then down to the type of
        // each lower connector.
        const char* connectors = "../LowerConnectors/LowerConnector/Connector";
        vekStringArray values;
        catalogue.GetValues("/*/*/*/Name", "SWIVEL M2 OFFSET UPPER", connectors, values);
        Assert(5, values.GetCount() == 1, "Expected exactly one return element");
        // The count is tested first, so a failed look-up gives a failed check and no access to a
        // missing entry.
        Assert(6, values.GetCount() > 0 && SameText(values.GetString(0), "M2Swivel"), "Wrong name returned");
        Assert(9, names.Contains("HUB M2 5"), "Did not find HUB M2 5");
        catalogue.GetValues("/*/*/*/Name", "HUB M2 5", connectors, values);
        Assert(10, values.GetCount() == 6, "Expected multiple connectors");
        Assert(11, values.GetCount() == 6 && SameText(values.GetString(5), "M2"), "Wrong name returned");

        // Styli have no lower connectors: the look-up fails and leaves the texts alone.
        int check = 12;
        for (const char* stylus : {"PIN M2 B4 L22 TC", "PIN M2 B2 L20 SS", "PIN M2 B5 L10 SS"})
        {
            vekString message;
            message.Format("Did not find %s", stylus);
            Assert(check++, names.Contains(stylus), message);
            // The 6 is the number of connector texts left over from the hub above, which the
            // failing look-ups must not touch. The three styli use the numbers 12 to 17.
            Assert(check++, !catalogue.GetValues("/*/*/*/Name", stylus, connectors, values) && values.GetCount() == 6,
                   "Expected test to fail");
        }

        vekString xml;
        // XPath counts positions from 1, so this is the first part.
        const bool dumped = catalogue.GetXML("/PartsBox/Body/Part[1]", xml);
        vekPattern m4("<Connector>M4</Connector>");
        Assert(18, m4.Match(xml), "Expected Match");
        Assert(19, dumped, "Expected GetXML to return true");
        const vekString before = xml;
        // Announces that the next call will raise one assertion; it has to precede the call, and
        // CheckExpectedAsserts verifies the announcement afterwards.
        SetExpectedAsserts(1);
        // The left side runs first, so the comparison sees the text as the failed call left it.
        Assert(20, !catalogue.GetXML("/PartsBox/Body/PXXXrt[1]", xml) && xml.CompareWithCase(before),
               "Expected GetXML to return false");
        CheckExpectedAsserts(21);

        vekXMLCatalogElementCO parts;
        // The same search as check 1, but it delivers the part elements themselves instead of the
        // texts of their names.
        Assert(22, catalogue.QueryMatches("//UpperConnector", "M2", "ancestor::Part", parts), "Failed to find UpperConnectors");
        Assert(23, parts.GetCount() >= 6, "Expected at least 6");
        vekPattern supplier("<Supplier>Brantel</Supplier>");
        Assert(24, supplier.Match(parts.GetAt(1).Dump()), "Expected Match");
        return 24;
    }

    // One chain step: the part's name among those reached by its upper connector type, then
    // the part itself, copied into copy's document (not attached). k is moved past the
    // step's checks; false after an "Empty Array" failure.
    bool TakePart(vekXMLPartsCatalog& catalogue, const ChainStep& step, bool firstStep, vekStringArray& names,
                  vekXMLCatalogElementCO& found, vekXMLElement& copy, int& k)
    {
        // Names from the step before could otherwise satisfy the Contains check of this one.
        if (!firstStep)
            names.RemoveAll();
        Assert(++k, catalogue.GetValues("//UpperConnector", step.upper, "ancestor::Part/Name", names), "Failed to find UpperConnectors");
        Assert(++k, names.Contains(step.part), step.notInArray);
        // Emptied first, so that the count of exactly one refers to this query alone.
        found.Reset();
        // The path ".." leads from the matching Name element to the part that contains it.
        catalogue.QueryMatches("//Name", step.part, "..", found);
        Assert(++k, found.GetCount() == 1, step.notOne);
        if (found.IsEmpty())
        {
            // A fourth number is used on this path, and the callers stop and answer it, so
            // GetAt(0) is never reached with an empty result.
            Assert(++k, false, "Empty Array");
            return false;
        }
        // `copy` still refers to the element filled in the step before. A new element in the same
        // document keeps this part from being written into that one.
        vekXMLElement fresh(copy.GetDocumentHandle());
        copy = fresh;
        copy.CopyFromCatalogElement(found.GetAt(0));
        return true;
    }

    // The first lower connector type of the copied part; answers the last check number.
    int CheckConnector(vekXMLElement& part, const char* connector, int k)
    {
        vekXMLElement child(part.GetDocumentHandle());
        // Each FindChild takes one step down and puts its result into `child`, which is also the
        // starting point of the next. Here 0 means found, unlike the bool answer of
        // vekXMLCatalogElement.
        Assert(++k, part.FindChild("LowerConnectors", child, 1) == 0, "Failed to find LowerConnectors");
        Assert(++k, child.FindChild("LowerConnector", child, 1) == 0, "Failed to find LowerConnector");
        Assert(++k, child.FindChild("Connector", child, 1) == 0, "Failed to find Connector");
        AssertText(++k, child.GetText(), connector, "Wrong connector text");
        return k;
    }

    // The checks from n on: the large catalogue, searches, terms, identifiers, removal,
    // saving and timing.
    void TestSearches(vekXMLPartsCatalog& catalogue, int n, const ScratchFile& saved)
    {
        // Starts at the last number already used and not at the one after it, because the checks
        // below count up after use.
        int id = n;
        TestLargeCatalogue(id);

        vekXMLCatalogElementCO adapters;
        catalogue.QueryMatches("//Name", "ADAPT M3-M2 L5", "..", adapters);
        Assert(id++, adapters.GetCount() == 1, "Should be exactly one ADAPT M3-M2 L5 element");
        // The numbers inside such a condition are used only when the branch runs, so after a
        // failure here the later checks have lower numbers.
        if (!adapters.IsEmpty())
        {
            vekXMLCatalogElement adapter;
            adapter.Assign(adapters.GetAt(0));
            vekXMLCatalogElement connectors;
            Assert(id++, adapter.FindChild("LowerConnectors", connectors, 1), "Failed to find LowerConnectors");
        }
        vekXMLCatalogElementCO byName;
        // The same part as above, this time through a complete XPath expression instead of a path
        // with a separate value.
        Assert(id++, catalogue.Query("//Name[text()='ADAPT M3-M2 L5']/..", byName), "ADAPT M3-M2 L5 Search failed");
        Assert(id++, byName.GetCount() == 1, "Should be exactly one ADAPT M3-M2 L5 element");
        vekXMLCatalogElementCO thick;
        // From each tip radius above 2 to the upper connector beside it, which must be M2, and
        // from there to the part that holds both.
        Assert(id++, catalogue.Query("//TipRadius[.>2]/../UpperConnector[text()='M2']/..", thick), "TipRadius[.>2] Search Failed");
        Assert(id++, thick.GetCount() > 1, "Expected several matching elements");

        vekXMLCatalogElementCO byTerm;
        Assert(id++, catalogue.FindParts(vekXMLSearchTerm("Name", 0, "ADAPT M3-M2 L5", "ancestor::Part"), byTerm),
               "ADAPT M3-M2 L5 Search Failed");
        Assert(id++, byTerm.GetCount() == 1, "Should be exactly one ADAPT M3-M2 L5 element");
        vekXMLSearchTermCO two;
        // The failure text below reads the 5 as "greater than or equal" and the 0 as "equal". Both
        // terms lead to the part, so their results can be compared with each other.
        two.Add(vekXMLSearchTerm("TipRadius", 5, "2", "ancestor::Part"));
        two.Add(vekXMLSearchTerm("UpperConnector", 0, "M2", "ancestor::Part"));
        vekXMLCatalogElementCO both;
        Assert(id++, catalogue.FindParts(two, both), "Tip Radius >= 2 and UpperConnector = M2 Search Failed");
        Assert(id++, both.GetCount() > 1, "Should be more than one matching element");
        vekXMLSearchTermCO four;
        // A part must meet all the terms: radius and connector alone leave several parts, while
        // these four conditions leave exactly one.
        four.Add(vekXMLSearchTerm("UpperConnector", 0, "M2", "ancestor::Part"));
        four.Add(vekXMLSearchTerm("TipRadius", 0, "3", "ancestor::Part"));
        four.Add(vekXMLSearchTerm("Length", 0, "10", "ancestor::Part"));
        // The name in a term may also be a path to a nested element.
        four.Add(vekXMLSearchTerm("Geometry/Element/Material", 0, "StainlessSteel", "ancestor::Part"));
        vekXMLCatalogElementCO all;
        Assert(id++, catalogue.FindParts(four, all), "M2 TipRadius 3 Length 10 StainlessSteel Search Failed");
        Assert(id++, all.GetCount() == 1, "Should be exactly one matching element");
        vekXMLCatalogElement name;
        if (all.GetCount() == 1)
        {
            all.GetAt(0).FindChild("Name", name, 1);
            AssertText(id++, name.GetText(), "PIN M2 B6 L10 SS", "Wrong Stylus returned");
        }
        vekXMLCatalogElementCO suppliers;
        // The last argument decides what is delivered: here the Supplier element beside the
        // matching name, not the part.
        Assert(id++, catalogue.FindParts(vekXMLSearchTerm("Name", 0, "ADAPT M3-M2 L5", "../Supplier"), suppliers), "Search Failed");
        Assert(id++, suppliers.GetCount() == 1, "Should be exactly one ADAPT M3-M2 L5 element");
        if (suppliers.GetCount() == 1)
            AssertText(id++, suppliers.GetAt(0).GetName(), "Supplier", "Wrong element returned");

        Assert(id++, catalogue.IsValid(), "Invalid catalog");
        vekXMLCatalogElement part;
        const bool found = catalogue.FindById("PIN M2 B6 L10 SS", part);
        Assert(id++, found, "Failed to look up part");
        if (found)
        {
            part.FindChild("Name", name, 1);
            AssertText(id++, name.GetText(), "PIN M2 B6 L10 SS", "Failed to find correct part");
        }
        Assert(id++, !catalogue.FindById("Don't exist", part), "Shouldn't have found a part");
        // Looked up again after the failed search, so that Delete works on an element from a
        // successful one.
        Assert(id++, catalogue.FindById("PIN M2 B6 L10 SS", part), "Should have found a part");
        // Takes the part out of the catalogue itself and not just out of this variable, as the
        // next look-up shows. CompareSearches depends on it.
        part.Delete();
        Assert(id++, !catalogue.FindById("PIN M2 B6 L10 SS", part), "Shouldn't have found");
        Assert(id++, catalogue.Save(saved), "Failed to save catalog");
        Assert(id++, FileExists(saved), "File not at expected location");

        CompareSearches(catalogue, id++);
        ++id; // the number after the comparison is not used
        TestSearchSpeed(catalogue, id);
    }

    // Loading, validating and searching the large catalogue.
    void TestLargeCatalogue(int& id)
    {
        ScratchFile big(*this, "catalogs/utest_partsbox_10000.xml");
        ScratchFile schema(*this, "catalogs/utest_partsbox_10000.xsd");
        // Writes the large catalogue when needed; the schema is then copied beside it under the
        // same base name.
        vekXMLUTestPartsBox::Write(big, 10000);
        CopyFileTo(GetDataFilePath("catalogs/TestPartsCatalog.xsd"), schema, true);
        // Started after the files have been written, so only the construction of the catalogue is
        // measured.
        vekUTestProcessorTimer timer;
        vekXMLPartsCatalog large(big, "", true);
        const double seconds = timer.GetElapsed();
        // Does not count the number up, so it shares it with the validity check that follows.
        AssertTime(id, seconds, 10.0, "Big Catalog Parse");
        Assert(id++, large.IsValid(), "The large catalogue should load and validate");
        timer.Reset();
        vekStringArray names;
        Assert(id++, large.GetValues("/*/*/*/UpperConnector", "M2", "ancestor::Part/Name", names), "Failed to find UpperConnectors");
        AssertTime(id++, timer.GetElapsed(), 2.0, "Big Catalog Search");
    }

    // A hundred searches by term against a hundred look-ups by identifier, for a part
    // removed before, so that both find nothing.
    void CompareSearches(vekXMLPartsCatalog& catalogue, int check)
    {
        const vekXMLSearchTerm term("Name", 0, "PIN M2 B6 L10 SS", "ancestor::Part");
        vekXMLCatalogElementCO found;
        // Processor time, best of three: other programs on a busy machine must not decide
        // which search looks faster.
        const double termSeconds = vekUTestProcessorTimer::Best(3, [&] {
            for (int i = 0; i < 100; ++i)
            {
                catalogue.FindParts(term, found);
                found.Reset();
            }
        });
        const double idSeconds = vekUTestProcessorTimer::Best(3, [&] {
            for (int i = 0; i < 100; ++i)
            {
                // A new element for each round, so no result is carried over from one look-up to
                // the next.
                vekXMLCatalogElement part;
                catalogue.FindById("PIN M2 B6 L10 SS", part);
            }
        });
        vekString text;
        text.Format("Normal Search took %f ID search took %f", termSeconds, idSeconds);
        // The note is added whether or not the check passes, so both times can be read in either
        // case.
        AddNote(text);
        Assert(check, termSeconds > idSeconds, text);
    }

    // Looks for the same name in three ways. Divided by the rounds, the limits are 9 ms for the
    // path of fixed depth (4.5 s / 500), 80 ms for "//Name" (20 s / 250) and 10 ms for the search
    // term (5 s / 500).
    void TestSearchSpeed(vekXMLPartsCatalog& catalogue, int id)
    {
        vekStringArray values;
        vekUTestProcessorTimer first;
        for (int i = 0; i < 500; ++i)
            catalogue.GetValues("/*/*/*/Name", "PIN M2 B6 L75 CF", "..", values);
        AssertTime(id++, first.GetElapsed(), 4.5, "Search 1");
        values.Clear();
        vekUTestProcessorTimer second;
        for (int i = 0; i < 250; ++i)
            catalogue.GetValues("//Name", "PIN M2 B6 L75 CF", "..", values);
        AssertTime(id++, second.GetElapsed(), 20.0, "Search 2");
        const vekXMLSearchTerm term("Name", 0, "PIN M2 B6 L75 CF", "..");
        vekXMLCatalogElementCO found;
        vekUTestProcessorTimer third;
        for (int i = 0; i < 500; ++i)
            catalogue.FindParts(term, found);
        AssertTime(id, third.GetElapsed(), 5.0, "Search 3");
    }
};

VEK_REGISTER_UTEST(vekXMLPartsCatalogUTest);
