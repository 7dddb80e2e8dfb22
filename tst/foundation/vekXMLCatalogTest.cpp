// Part catalogues beyond their registry rows: values holding quotes never change a query,
// the collection of catalogues (loading on demand, a missing file reported once, catalogues
// without schema skipped), the typed readers of catalogue elements, copying and deleting
// parts, saving, load and validation failures, and results that are no node-sets.

#include "vekClassInfo.h"
#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekErrorInfoCO.h"
#include "vekFileUtils.h"
#include "vekParameterList.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"
#include "vekXMLErrorRep.h"
#include "vekXMLPartsCatalog.h"
#include "vekXMLSearchTerm.h"

#include <fstream>
#include <string>

namespace
{
// A part whose name holds both quotes, inserted before the catalogue's first part.
const char* const QUOTED_NAME = "O'NEIL \"STAR\" PROBE";
// The part has no part number, which the collection test relies on, and its identifier differs
// from its name, so finding it by one does not prove the other.
const char* const QUOTED_PART = "    <Part ID=\"ONEIL_STAR_PROBE\">\n"
                                "      <Name>O'NEIL \"STAR\" PROBE</Name>\n"
                                "      <UpperConnector>M8</UpperConnector>\n"
                                "    </Part>\n";

// Binary mode keeps the bytes as they are for comparing and rewriting. A file that cannot be
// opened gives an empty string, which Prepare notices when it finds no Body.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteAll(const char* path, const std::string& text)
{
    // The stream is flushed before its state is read, so a write that fails only when the buffer
    // goes out is still reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// How many records of the reporter contain the text.
int CountMessages(vekErrorHandler& reporter, const char* text)
{
    int count = 0;
    const vekErrorInfoCO& records = reporter.GetErrors();
    for (int i = 0; i < records.GetCount(); ++i)
        if (records.GetAt(i).GetMessage().ContainsSubString(text))
            ++count;
    return count;
}
} // namespace

class vekXMLCatalogTest : public vekUTest
{
public:
    bool Run() override
    {
        // The reporter is set before a catalogue loads, so load and validation messages reach it,
        // and removed before returning because it is a member of this test. The tests need the
        // files from Prepare and are skipped if that fails.
        vekXMLErrorRep::SetReporter(&m_reporter);
        vekUTestScratchFolder scratch("vekXMLCatalogTest");
        if (Assert(1, scratch.IsValid(), "No scratch folder could be made") && Prepare(scratch))
        {
            TestQuotedValues(scratch);
            TestCollection(scratch);
            TestReaders(scratch);
            TestCopyDeleteSave(scratch);
            TestFailures(scratch);
            TestNodePaths(scratch);
        }
        vekXMLErrorRep::RemoveReporter(&m_reporter);
        return HasPassed();
    }

private:
    vekErrorHandler m_reporter;

    // The test catalogue with the quoted part, beside a copy of its schema.
    bool Prepare(vekUTestScratchFolder& scratch)
    {
        std::string catalogue = ReadAll(GetDataFilePath("catalogs/TestPartsCatalogOriginal.xml"));
        const size_t body = catalogue.find("<Body>\n");
        if (!Assert(2, body != std::string::npos, "The test catalogue could not be read"))
            return false;
        // The searched text is 7 characters long, so the part goes in right after the line break
        // and becomes Part[1]. The paths used later, such as Part[2] and //Part[1], count on this.
        catalogue.insert(body + 7, QUOTED_PART);
        const std::string schema = ReadAll(GetDataFilePath("catalogs/TestPartsCatalog.xsd"));
        // The schema takes the catalogue's base name: catalogues opened with an empty schema name
        // are validated against the .xsd beside them.
        return Assert(2, WriteAll(scratch / "Parts.xml", catalogue) && WriteAll(scratch / "Parts.xsd", schema),
                      "The scratch catalogue could not be written");
    }

    void TestQuotedValues(vekUTestScratchFolder& scratch)
    {
        vekXMLPartsCatalog catalogue(scratch / "Parts.xml", "", true);
        Assert(10, catalogue.IsLoaded() && catalogue.IsValid(), "The scratch catalogue should load and validate");
        // Drops what loading may have reported, so that the zero count below speaks for the
        // queries alone.
        m_reporter.Clear();

        vekStringArray values;
        // The last expression is evaluated from the matched Name, so it steps up to the part and
        // down to its connector, M8.
        Assert(11, catalogue.GetValues("/*/*/*/Name", QUOTED_NAME, "../UpperConnector", values) && values.GetCount() == 1 &&
                       SameText(values.GetString(0), "M8"),
               "A name holding both quotes should be found as text");
        // Values shaped to break out of the literal: unescaped, each would select other parts.
        const char* const attacks[] = {"x' or '1'='1", "x\" or \"1\"=\"1", "VX60']/../../Part[Name='KR40-1",
                                       "x') or true() or ('", "O'NEIL"};
        // Pasted unescaped between apostrophes, the first value would turn the comparison into 'x'
        // or '1'='1', true for any name. The last value is just the start of a real name, so it
        // also shows that the whole text must match.
        for (const char* value : attacks)
        {
            vekXMLCatalogElementCO found;
            Assert(12, !catalogue.QueryMatches("/*/*/*/Name", value, "..", found) && found.IsEmpty(), value);
            vekXMLCatalogElementCO byTerm;
            // The same values go through a search term, which builds its query by another call
            // than QueryMatches.
            Assert(13, !catalogue.FindParts(vekXMLSearchTerm("Name", 0, value, "ancestor::Part"), byTerm), value);
        }
        Assert(14, m_reporter.GetErrors().GetCount() == 0, "Quoted values should never make a broken query");

        vekXMLCatalogElementCO quoted;
        // The term matches the Name, and ancestor::Part then leads from it to the part that is
        // returned.
        Assert(15, catalogue.FindParts(vekXMLSearchTerm("Name", 0, QUOTED_NAME, "ancestor::Part"), quoted) &&
                       quoted.GetCount() == 1 && SameText(quoted.GetAt(0).GetAttribute("ID"), "ONEIL_STAR_PROBE"),
               "A term value holding both quotes should be found as text");

        // Part[2] was the first part of the file before Prepare inserted its own. The element
        // starts out set so that a failed look-up can be seen to leave it unchanged.
        vekXMLCatalogElement part(&catalogue, "/PartsBox/Body/Part[2]");
        // Unescaped, the first text would read id('x') | id('VX60') and select VX60.
        Assert(16, !catalogue.FindById("x') | id('VX60", part) && !catalogue.FindById("VX60') | id('KR40-1", part) &&
                       SameText(part.GetPath(), "/PartsBox/Body/Part[2]"),
               "An identifier holding quotes should find nothing and leave the element alone");
        // After a find by identifier the element's path is the id() expression itself, with the
        // identifier in capitals, not a path by position.
        Assert(17, catalogue.FindById("vx60", part) && SameText(part.GetChildText("Name"), "VX60") && SameText(part.GetPath(), "id('VX60')"),
               "An identifier in lower case should be found in capitals");
        Assert(18, m_reporter.GetErrors().GetCount() == 0, "Identifiers should never make a broken query");

        struct Literal
        {
            const char* value;
            char quote;
            const char* expected;
        };
        // XPath 1.0 literals have no escape. The preferred quote is used if the value lacks it,
        // else the other one; with both present the value is split at its apostrophes and joined
        // by concat, whichever quote was preferred. A leading apostrophe therefore gives an empty
        // first piece.
        const Literal literals[] = {{"abc", '\'', "'abc'"},
                                    {"it's", '\'', "\"it's\""},
                                    {"say \"hi\"", '"', "'say \"hi\"'"},
                                    {"a'b\"c", '\'', "concat('a', \"'\", 'b\"c')"},
                                    {"'\"", '"', "concat('', \"'\", '\"')"},
                                    {"", '"', "\"\""}};
        for (const Literal& l : literals)
            Assert(19, vekXMLCatalog::QuoteLiteral(l.value, l.quote).CompareWithCase(l.expected), l.expected);

        // "Less than" terms: the query needs the operator, not its XML escape.
        vekXMLCatalogElementCO thin;
        // The second argument of the term picks the comparison: 0 is equality in the terms above,
        // 2 is less than and 4 is less than or equal.
        Assert(20, catalogue.FindParts(vekXMLSearchTerm("TipRadius", 2, "1", "ancestor::Part"), thin) && thin.GetCount() > 0,
               "A less-than term should select the parts below the value");
        bool allBelow = true;
        for (int i = 0; i < thin.GetCount(); ++i)
            allBelow = allBelow && thin.GetAt(i).GetChildDouble("TipRadius") < 1.0;
        vekXMLCatalogElementCO upTo;
        // A strictly larger count needs at least one part in the test catalogue with a radius of
        // exactly 1, so changes to that data can fail this check.
        Assert(21, allBelow && catalogue.FindParts(vekXMLSearchTerm("TipRadius", 4, "1", "ancestor::Part"), upTo) &&
                       upTo.GetCount() > thin.GetCount(),
               "A less-or-equal term should also select the parts at the value");
    }

    void TestCollection(vekUTestScratchFolder& scratch)
    {
        // A catalogue without its schema: loads, is never valid, answers its own queries.
        CopyFileTo(scratch / "Parts.xml", scratch / "NoSchema.xml", true);
        m_reporter.Clear();
        vekXMLCatalogCO catalogues;
        catalogues.Add(new vekXMLPartsCatalog(scratch / "Missing.xml", "", false));
        catalogues.Add(new vekXMLPartsCatalog(scratch / "NoSchema.xml", "", false));
        // The question is asked twice on purpose: a second attempt at the missing file would add
        // another message and break the count below.
        Assert(30, !catalogues.HasPart("VX60") && !catalogues.HasPart("VX60"), "Unusable catalogues should give nothing");
        vekXMLCatalogElementCO found;
        Assert(31, !catalogues.Query("/*/*/*/Name", "VX60", found) && found.IsEmpty(), "Unusable catalogues should give nothing");
        Assert(32, CountMessages(m_reporter, "Catalog file") == 1 && CountMessages(m_reporter, "Missing.xml not found") == 1,
               "A missing catalogue should be reported once and not tried again");
        vekXMLPartsCatalog* noSchema = catalogues.GetAt(1);
        // Without a schema the catalogue is neither valid nor invalid, so the two are not
        // opposites. The collection requires validity, while the catalogue's own Query is content
        // with a loaded document.
        Assert(33, noSchema->IsLoaded() && !noSchema->IsValid() && !noSchema->IsInvalid() && noSchema->Query("//Name[.='VX60']", found),
               "A catalogue without schema should load, not be valid, and still answer its own queries");
        // The direct query above filled the result; it is emptied so that the counts below come
        // from the collection's queries.
        found.Reset();

        // The usable catalogue is added last, at index 2, so the look-ups below must get past the
        // two unusable ones.
        catalogues.Add(new vekXMLPartsCatalog(scratch / "Parts.xml", "", false));
        // The name is given in capitals, unlike the file on disk, and the pointer returned must be
        // the very catalogue added.
        Assert(34, catalogues.FindByFileName(scratch / "PARTS.XML") == catalogues.GetAt(2) && catalogues.FindByFileName("x") == nullptr,
               "File names should be compared ignoring case");
        // The identifier is matched in spite of its lower case and its spaces. An unknown part
        // gives the fixed text rather than an empty one.
        Assert(35, SameText(catalogues.GetPartNumber("pin m2 b6 l10 ss"), "PN-M2-6-10") && SameText(catalogues.GetPartNumber("No such part"), "Unspecified"),
               "Part numbers should come from the first catalogue that has the part");
        // "Unspecified" is also the answer for an unknown part, so HasPart is what tells the two
        // cases apart.
        Assert(36, catalogues.HasPart("oneil star probe") && SameText(catalogues.GetPartNumber("oneil star probe"), "Unspecified"), "A part without number should give \"Unspecified\"");
        // The value selects the UpperConnector node, yet the result is its parent, whose Name can
        // then be read as a child.
        Assert(37, catalogues.Query("/*/*/*/UpperConnector", "KinMount", found) && found.GetCount() == 1 &&
                       SameText(found.GetAt(0).GetChildText("Name"), "VX60"),
               "A query with a value should collect the parents of the matches");
        found.Reset();
        Assert(38, catalogues.Query("/*/*/*/Docking", "", found) && found.GetCount() == 2 && SameText(found.GetAt(0).GetName(), "Docking"),
               "A query without value should collect the nodes themselves");
        catalogues.Reset();
        // A maximum size of 0 shows that the storage was given up and not just the count set back.
        Assert(39, catalogues.GetCount() == 0 && catalogues.GetAt(0) == nullptr && catalogues.GetMaxSize() == 0,
               "A reset should leave the collection empty without storage");
        Assert(39, vekXMLCatalogCO().GetClassInfo() != nullptr &&
                       vekClassInfo::Find("vekXMLCatalogCO") == vekXMLCatalogCO().GetClassInfo(),
               "The collection should be registered by its class name");
    }

    void TestReaders(vekUTestScratchFolder& scratch)
    {
        vekXMLPartsCatalog catalogue(scratch / "Parts.xml", "", true);
        vekXMLCatalogElement vx60;
        vekXMLCatalogElement hub;
        vekXMLCatalogElement pin;
        vekXMLCatalogElement plug;
        Assert(40, catalogue.FindById("VX60", vx60) && catalogue.FindById("HUB M2 5", hub) &&
                       catalogue.FindById("PIN M2 B5 L10 SS", pin) && catalogue.FindById("Blanking Plug M5", plug),
               "The parts should be found by identifier");
        // The -1 keeps a part without the list apart from one whose list is empty, so callers must
        // not take the number as a plain count.
        Assert(41, pin.GetLowerConnectorCount() == -1 && plug.GetLowerConnectorCount() == 0 && hub.GetLowerConnectorCount() == 5,
               "Lower connectors: -1 without, 0 for an empty list, else their number");
        vekString name("unchanged");
        // Index 4 is the last of five and index 5 is one past it. The refused calls leave the name
        // as the good call set it.
        Assert(42, hub.GetLowerConnectorName(4, name) && SameText(name, "M2") && !hub.GetLowerConnectorName(5, name) &&
                       !hub.GetLowerConnectorName(-1, name) && SameText(name, "M2"),
               "Connector names should be read by index from 0");
        // The parts are red 200, green 16 and blue 46, so the sum is 3018952. Since 0 is also
        // black, an absent colour cannot be told from a black one by this value.
        Assert(43, vx60.GetChildColour("Colour") == 200 + 16 * 256 + 46 * 65536 && pin.GetChildColour("Colour") == 0,
               "A colour should read as red + 256 green + 65536 blue, 0 when absent");
        vekString docking("unchanged");
        // The result is written on success alone: after the failing call it still holds the text
        // of the first part.
        Assert(44, vx60.GetDockingType(docking) && SameText(docking, "Rack") && !pin.GetDockingType(docking) && SameText(docking, "Rack"),
               "The docking type should be read from Docking/Type");
        // Supplier holds a name, not a number, and reads as 0 just as a missing child does.
        Assert(45, pin.GetChildDouble("TipRadius") == 2.5 && pin.GetChildInt("Length") == 10 && pin.GetChildInt("Supplier") == 0 &&
                       pin.GetChildInt("Missing") == 0 && pin.GetChildDouble("Supplier") == 0.0,
               "Numbers should read as numbers, 0 when absent or not numbers");
        Assert(46, SameText(pin.GetChildText("Supplier"), "Renold") && pin.GetChildText("Missing").IsEmpty() && !pin.GetChildBool("Missing"),
               "Texts should read as texts, empty when absent");
        vekParameterList parameters;
        Assert(47, vx60.GetParameterList(parameters, "Parameters") && SameText(parameters.GetValue("ModuleType"), "KR40-1") &&
                       !pin.GetParameterList(parameters, "Parameters"),
               "Parameters should be read from the named child");
        vekXMLCatalogElement element;
        // The order of the calls matters: element is first Geometry, then is overwritten by its
        // own Element child, and the text is read from that. The output may thus be the element
        // the call is made on.
        Assert(48, pin.FindChild("Geometry", element) && element.FindElement(element) && SameText(element.GetChildText("Material"), "StainlessSteel") &&
                       !element.FindElement(element, 2),
               "FindElement should find the Element children");
        vekXMLCatalogElementCO children;
        // Child names are compared ignoring case. The list of connectors is the last of seven
        // children, at index 6 of the result.
        Assert(49, hub.HasChildren() && hub.HasChild("lowerconnectors") && !pin.HasChild("LowerConnectors") &&
                       hub.GetChildren(children) && children.GetCount() == 7 && SameText(children.GetAt(6).GetName(), "LowerConnectors"),
               "Children should be found");
        vekXMLCatalogElement first;
        // Positions here count from 1 as in XPath, unlike GetAt and the connector index, which
        // count from 0. A position beyond the last child leaves the output alone.
        Assert(50, hub.GetChild(1, first) && SameText(first.GetName(), "Name") && !hub.GetChild(99, first) && SameText(first.GetName(), "Name"),
               "Children should be found by position from 1");
        // An element that was never bound to a catalogue gives an empty dump.
        Assert(51, vx60.Dump().ContainsSubString("<Type>Rack</Type>") && vekXMLCatalogElement().Dump().IsEmpty(),
               "An element should dump its node");
    }

    void TestCopyDeleteSave(vekUTestScratchFolder& scratch)
    {
        // This test changes its catalogue, so it works on a copy; the schema is copied under the
        // matching base name so that it is found.
        CopyFileTo(scratch / "Parts.xml", scratch / "Edited.xml", true);
        CopyFileTo(scratch / "Parts.xsd", scratch / "Edited.xsd", true);
        vekXMLPartsCatalog catalogue(scratch / "Edited.xml", "", true);
        vekXMLCatalogElement hub;
        vekXMLCatalogElement pin;
        catalogue.FindById("HUB M2 5", hub);
        catalogue.FindById("PIN M2 B2 L20 SS", pin);
        vekXMLCatalogElement supplier;
        pin.FindChild("Supplier", supplier);
        // The hub already has the supplier Brantel and receives Renold. Reading the child still
        // gives Brantel, because the first of that name is answered and the copy stands behind it.
        Assert(60, !catalogue.IsModified() && hub.AddCopyOf(supplier) && catalogue.IsModified() &&
                       SameText(hub.GetChildText("Supplier"), "Brantel"),
               "A copy should be appended as the last child and mark the catalogue modified");
        vekString text;
        catalogue.GetAllXML("/PartsBox/Body/Part[.//Name='HUB M2 5']/Supplier", text);
        AssertText(61, text, "<Supplier>Brantel</Supplier><Supplier>Renold</Supplier>",
               "All the part's suppliers should be written one after the other");
        // The first call has no source node and the second no target, since the path /Nothing
        // selects nothing.
        Assert(62, !hub.AddCopyOf(vekXMLCatalogElement(&catalogue, "/Nothing")) &&
                       !vekXMLCatalogElement(&catalogue, "/Nothing").AddCopyOf(supplier),
               "Copying from or to nothing should fail");

        // The edited catalogue breaks the schema (two suppliers): it is not written.
        const std::string marker = "not overwritten\n";
        // Known contents make any write to the target visible, even one that merely truncates it.
        WriteAll(scratch / "Saved.xml", marker);
        m_reporter.Clear();
        // Save must come first in the chain: it validates before touching the target, which is why
        // the marker is still there and the catalogue is marked invalid afterwards.
        Assert(63, !catalogue.Save(scratch / "Saved.xml") && ReadAll(scratch / "Saved.xml") == marker && catalogue.IsInvalid() &&
                       CountMessages(m_reporter, "Failed to validate catalog") == 1,
               "A catalogue that no longer validates should not be saved");

        // Deleting the extra supplier makes it valid again; a deleted element is cleared.
        vekXMLCatalogElement extra(&catalogue, "/PartsBox/Body/Part[.//Name='HUB M2 5']/Supplier[2]");
        // Deleting clears the path and the catalogue pointer, so a second call finds nothing to
        // delete and fails instead of removing the next node at that position.
        Assert(64, extra.Delete() && !extra.IsSet() && extra.GetCatalogue() == nullptr && !extra.Delete(),
               "A deleted element should be cleared");
        // The earlier failure does not stick: validating again after the change lifts the invalid
        // mark.
        Assert(65, catalogue.Validate() && catalogue.Save(scratch / "Saved.xml") && ReadAll(scratch / "Saved.xml") != marker,
               "The catalogue should be saved once valid again");
        vekXMLCatalogElement root(&catalogue, "/PartsBox");
        // A refused delete leaves the element set, in contrast to a successful one.
        Assert(66, !root.Delete() && root.IsSet(), "The root element should not be deleted");

        // Relative look-ups after a delete start from the root, never from a freed node.
        vekXMLCatalogElementCO found;
        catalogue.QueryMatches("/*/*/*/Name", "PIN M2 B4 L22 TC", "..", found);
        // The query gave the parent of the Name, so the whole part goes. This happens after the
        // save, so the saved file still contains it.
        found.GetAt(0).Delete();
        found.Reset();
        Assert(67, catalogue.Query("Body", found) && found.GetCount() == 1 && SameText(found.GetAt(0).GetName(), "Body"),
               "A relative query should start at the root element");

        // No schema named after Saved.xml exists, so the one to use is passed explicitly.
        vekXMLPartsCatalog reloaded(scratch / "Saved.xml", scratch / "Parts.xsd", true);
        vekXMLCatalogElement part;
        // Stale text is put in to show that GetAllXML replaces what the string held.
        text = "unchanged";
        Assert(68, reloaded.IsValid() && !reloaded.IsModified() && reloaded.FindById("PIN M2 B4 L22 TC", part) &&
                       reloaded.GetAllXML("/PartsBox/Body/Part[.//Name='HUB M2 5']/Supplier", text) &&
                       SameText(text, "<Supplier>Brantel</Supplier>"),
               "The saved catalogue should load and validate with a schema name of its own");
    }

    void TestFailures(vekUTestScratchFolder& scratch)
    {
        // Body is not closed, so the parser rejects the file before validation comes into play.
        WriteAll(scratch / "Broken.xml", "<PartsBox><Body></PartsBox>");
        m_reporter.Clear();
        vekXMLPartsCatalog broken(scratch / "Broken.xml", "", true);
        Assert(70, !broken.IsLoaded() && broken.IsLoadAttempted() && CountMessages(m_reporter, "Failed to load catalog") == 1,
               "A file that does not parse should be reported");
        vekXMLCatalogElementCO found;
        vekStringArray values;
        vekString text("unchanged");
        vekXMLElement node;
        // All readers run on the unloaded catalogue must fail without touching their outputs,
        // which the preset text makes visible.
        Assert(71, !broken.Query("/*", found) && !broken.GetValues("/*", "", ".", values) && !broken.GetXML("/*", text) &&
                       !broken.FindNode("/*", node) && SameText(text, "unchanged"),
               "A catalogue that did not load should find nothing");

        std::string invalid = ReadAll(scratch / "Parts.xml");
        // The six characters of the tag are replaced by the tag and an element the schema does not
        // know. The file stays well-formed, so loading succeeds and validation alone fails.
        invalid.replace(invalid.find("<Body>"), 6, "<Body>\n    <Unexpected/>");
        WriteAll(scratch / "Invalid.xml", invalid);
        // Without a schema beside it the catalogue would be neither valid nor invalid, and no
        // validation failure would be reported.
        CopyFileTo(scratch / "Parts.xsd", scratch / "Invalid.xsd", true);
        m_reporter.Clear();
        vekXMLPartsCatalog notValid(scratch / "Invalid.xml", "", true);
        Assert(72, notValid.IsLoaded() && notValid.IsInvalid() && !notValid.IsValid() &&
                       CountMessages(m_reporter, "Failed to validate catalog") == 1,
               "A catalogue that breaks its schema should load, be marked invalid and be reported");

        vekXMLPartsCatalog catalogue(scratch / "Parts.xml", "", true);
        m_reporter.Clear();
        // In order: a number, nodes from the namespace axis, an empty query and a syntax error.
        // The catalogue itself is sound, so the failures come from the expressions.
        Assert(73, !catalogue.FindNode("count(//Part)", node) && !catalogue.Query("//Part/namespace::*", found) &&
                       !catalogue.Query("", found) && !catalogue.Query("///", found) && found.IsEmpty(),
               "Results that are no node-sets, namespace nodes and broken queries should find nothing");
        // The first part is the one Prepare inserted, and the text of an attribute node is its
        // value.
        Assert(74, catalogue.Query("//Part[1]/@ID", found) && SameText(found.GetAt(0).GetText(), "ONEIL_STAR_PROBE"),
               "Attribute nodes should be found");
        Assert(75, catalogue.Load() && catalogue.Load() && catalogue.IsValid() && catalogue.Query("//Part[1]", found),
               "Loading again should keep the catalogue usable");
        // The document is fetched after both loads, so the wrappers go with the one the queries
        // below run on.
        vekXMLElementCO wrappers(catalogue.GetDocument());
        // The second query matches VX60 but has no sub-expression to follow, so it fails and the
        // count stays at the 1 from the first.
        Assert(76, catalogue.QueryElements("", wrappers) && wrappers.GetCount() == 1 &&
                       !catalogue.QueryMatchElements("/*/*/*/Name", "VX60", "", wrappers) && wrappers.GetCount() == 1,
               "A blank expression should select the document, a blank sub-expression nothing");
    }

    // Elements found by a query carry exactly the node paths the library gives, whatever the
    // kind of node, its namespace and its same-named siblings.
    void TestNodePaths(vekUTestScratchFolder& scratch)
    {
        // The nodes are chosen for when a path needs a position: repeated and single siblings, a
        // and p:a side by side, text split by a comment and a CDATA section, instructions with
        // equal and different targets, a default namespace, and attributes with and without a
        // prefix.
        scratch.WriteFile("Paths.xml", "<?pi a?><!--top--><r xmlns:p='urn:x' k='v'><a/><p:a/><a/>"
                                       "<b>t<!--c-->u<![CDATA[w]]><?pi x?><?pi y?><?q z?><!--d--></b><g>only<!--one--><?pi x?></g>"
                                       "<p:b/><p:b/><c xmlns='urn:d'><d/><d/><e/></c><e><f/><f/><f p:k='w' k='x'/></e></r>");
        vekXMLCatalog catalogue(scratch / "Paths.xml", "", false, true);
        for (const char* query : {"/descendant-or-self::node()", "//@*", "//text()", "//*[2]", "/r/e/f[last()]/.."})
        {
            vekXMLCatalogElementCO elements;
            // The same query is run twice, once for catalogue elements and once for plain node
            // wrappers, and the two results are compared index by index.
            vekXMLElementCO nodes(catalogue.GetDocument());
            catalogue.Query(query, elements);
            catalogue.QueryElements(query, nodes);
            // An empty result on both sides would compare equal without testing a path, so at
            // least one node is required.
            bool same = elements.GetCount() == nodes.GetCount() && elements.GetCount() > 0;
            for (int i = 0; same && i < elements.GetCount(); ++i)
            {
                vekString path;
                nodes.GetAt(i).GetXPath(path);
                // XML names are case-sensitive, so the paths are compared with case. The loop ends
                // at the first difference, and the query serves as the message.
                same = path.CompareWithCase(elements.GetAt(i).GetPath());
            }
            Assert(80, same, query);
        }
    }
};

VEK_REGISTER_UTEST(vekXMLCatalogTest);
