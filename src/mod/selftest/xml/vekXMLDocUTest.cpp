// The XML document from end to end: building, saving to a file and a stream, loading from
// a file and a stream, XSL transforms with parameters, EXSLT, schema validation, timed
// building, saving and transforming of large documents, load-and-save of a UTF-8 file, the
// XML data saver's output, positional children, and loading into a loaded document. What
// stands under a name (a link, a FIFO, another user's file) is never followed, waited on or
// written into.

#include "vekParameterList.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekXMLDataSaver.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLString.h"
#include "vekXMLUTestTools.h"
#include "vekUTestFifoRace.h"
#include "vekUTestScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

#include <fstream>
#include <malloc.h>
#include <sstream>
#include <sys/stat.h>

using vekXMLUTestTools::ReadLines;
using vekXMLUTestTools::ScratchFile;

// Exercises the XML document class by building documents in memory, writing them out, loading them
// back and running transforms and schema checks on them. Run owns two stylesheet files:
// BuildStylesheet must come first, because the stream, transform, load and timing steps use what
// it wrote. The later steps make their own scratch files or read data files, and cover replacing a
// loaded document, read-only files, external entities, links and FIFOs. Failures are reported into
// the shared store of vekXMLErrorRep, so steps that cause errors clear it, and do so beforehand
// where they look at the messages.
class vekXMLDocUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        ScratchFile stylesheet(*this, "vekXMLDocUTest.xsl");
        ScratchFile streamed(*this, "vekXMLDocUTest2.xsl");
        BuildStylesheet(stylesheet, streamed);
        LoadFromStream(streamed);
        Transform(stylesheet);
        LoadStylesheet(stylesheet);
        TimeLargeDocument(stylesheet);
        TimeDeepDocument();
        Validate();
        TestExtensions();
        // Both of the next methods advance this number by the count of lines they compare, so the
        // check numbers after 30 depend on the length of the data files.
        int id = 30;
        LoadAndSaveSpecialCharacters(id);
        CompareDataSaverOutput(id);
        TestPositionalChildren();
        TestLoadingIntoLoaded();
        TestReadOnlyFiles();
        TestUntrustedInput();
        TestPlantedEntries();
        TestSwappedFifo();
        // Leaves no messages of this test behind in the shared error store.
        vekXMLErrorRep::Clear();
        return HasPassed();
    }

private:
    // Builds a stylesheet that writes the value of paramTest as plain text for a root named
    // TestRoot. The transform checks rely on these three choices: the parameter's default, the
    // text output and the matched name.
    void BuildStylesheet(const char* file, const char* streamFile)
    {
        vekXMLDoc document("xsl:stylesheet");
        vekXMLElement* root = document.GetRootElement();
        Assert(2, document.IsLoaded() && root != nullptr, "XML Document not properly created");
        // Everything below works through root, so without it only the failed check is left to
        // report.
        if (root == nullptr)
            return;
        // In a document built in memory the prefix is part of the name; once the same text has
        // been parsed, the name is "stylesheet" alone, as the loading checks expect.
        AssertText(3, root->GetName(), "xsl:stylesheet", "Element not correctly returned");
        root->SetAttribute("version", "1.0");
        root->SetAttribute("xmlns:xsl", "http://www.w3.org/1999/XSL/Transform");
        vekXMLElement output("xsl:output", document);
        output.SetAttribute("encoding", "iso-8859-1");
        output.SetAttribute("method", "text");
        root->AddChild(output);
        vekXMLElement param("xsl:param", document);
        param.SetAttribute("name", "paramTest");
        // The inner quotes make this an XPath string. Without them the default would select child
        // elements named default and give an empty text.
        param.SetAttribute("select", "'default'");
        root->AddChild(param);
        vekXMLElement templ("xsl:template", document);
        templ.SetAttribute("match", "TestRoot");
        vekXMLElement valueOf("xsl:value-of", document);
        valueOf.SetAttribute("select", "$paramTest");
        templ.AddChild(valueOf);
        root->AddChild(templ);
        // The false keeps Save from making a read-only file writable; TestReadOnlyFiles checks
        // both settings.
        Assert(4, document.Save(file, false), "Failed to save XSL Document");
        {
            std::ofstream stream(streamFile, std::ios::binary);
            Assert(5, document.SaveToStream(stream), "Failed to save via stream");
        }
        std::vector<std::string> saved = ReadLines(file);
        std::vector<std::string> written = ReadLines(streamFile);
        // SaveToStream ends with one line feed more than Save, which ReadLines returns as a
        // further empty line. Adding one here makes the two lists comparable.
        saved.push_back("");
        Assert(5, saved == written, "The stream should hold the saved document and one more line feed");
    }

    void LoadFromStream(const char* streamFile)
    {
        std::ifstream stream(streamFile, std::ios::binary);
        vekXMLDoc document;
        Assert(6, document.LoadFromStream(stream, false), "Failed to load from stream");
        Assert(7, document.GetRootElement() != nullptr && SameText(document.GetRootElement()->GetName(), "stylesheet"),
               "Failed to return correct element");
        // The end tag of b is missing, so the text is not well formed. The load must fail and also
        // leave the object without a document.
        std::istringstream broken("<a><b></a>");
        Assert(7, !document.LoadFromStream(broken, false) && !document.IsLoaded(), "A broken stream should not load");
        vekXMLErrorRep::Clear();
    }

    void Transform(const char* stylesheet)
    {
        vekXMLDoc document("TestRoot");
        AssertText(8, document.GetRootElement()->GetName(), "TestRoot", "Element not correctly returned");
        vekParameterList parameters;
        // The quotes around the value do not reach the output: a value that is one quoted string
        // as a whole is taken as the text inside, as check 12 shows.
        parameters.SetValue("paramTest", "'overRide'");
        ScratchFile output(*this, "vekXMLDocUTest.txt");
        Assert(9, document.TransformToFile(stylesheet, output, &parameters), "Failed to apply transform");
        std::vector<std::string> lines = ReadLines(output);
        Assert(10, !lines.empty() && lines[0].find("overRide") != std::string::npos, "The transform's file should hold overRide");
        // Repeats the transform over a link and over a hard-linked file, with the same document
        // and parameters.
        TransformOverPlanted(document, stylesheet, parameters);
        vekXMLString text;
        Assert(11, document.TransformToString(stylesheet, text, &parameters), "Failed to apply transform");
        AssertText(12, text, "overRide", "Incorrect string returned");

        // Every value reaches the stylesheet as that very text.
        struct Case
        {
            const char* value;
            const char* expected;
        };
        const Case cases[] = {{"overRide", "overRide"},
                              {"", ""},
                              {"12.5", "12.5"},
                              {"it's", "it's"},
                              {"'a' or 'b'", "'a' or 'b'"},
                              {"say \"it's\"", "say \"it's\""},
                              {"$paramTest", "$paramTest"},
                              {"count(//*)", "count(//*)"}};
        for (const Case& c : cases)
        {
            vekParameterList list;
            list.SetValue("paramTest", c.value);
            // No case expects "unchanged", so a transform that reports success without setting the
            // result fails the check.
            vekString result("unchanged");
            const bool done = document.TransformToString(stylesheet, result, &list);
            vekString message;
            message.Format("The value %s should reach the stylesheet as a string", c.value);
            Assert(13, done && result.CompareWithCase(c.expected), message);
        }
        // Without a parameter list the select of xsl:param applies, whose quoted default gives the
        // text default.
        vekString withDefault;
        document.TransformToString(stylesheet, withDefault);
        AssertText(13, withDefault, "default", "Without parameters the stylesheet's default should be used");

        std::ostringstream stream;
        // The stream gets a line feed after the result, whereas the string form returns the bare
        // text.
        Assert(13, document.TransformToStream(stylesheet, stream, &parameters) && stream.str() == "overRide\n",
               "A transform to a stream should write the result and a line feed");
        std::ostringstream none;
        // A failed transform must leave the target as it was: the stream stays empty and the
        // string keeps its text.
        vekString kept("kept");
        Assert(13, !document.TransformToStream(GetDataFilePath("vekXMLDocUTestInvalid.xsl"), none) && none.str().empty(),
               "A failed transform to a stream should fail and write nothing");
        Assert(13, !document.TransformToString(GetDataFilePath("vekXMLNoSuchStylesheet.xsl"), kept) && SameText(kept, "kept"),
               "A missing stylesheet should fail");
        vekXMLErrorRep::Clear();
    }

    void LoadStylesheet(const char* stylesheet)
    {
        vekXMLDoc document;
        Assert(13, document.Load(stylesheet, nullptr, false), "Failed to load document");
        Assert(14, document.GetRootElement() != nullptr && SameText(document.GetRootElement()->GetName(), "stylesheet"),
               "Expected 'stylesheet'");
    }

    // Times building, saving and transforming one document of 50000 points, then loads the file to
    // prove that it is complete. The limits go through AssertFactoredTime, and loading is not
    // timed.
    void TimeLargeDocument(const char* stylesheet)
    {
        ScratchFile saved(*this, "vekXMLDocUTestPerf.xml");
        ScratchFile transformed(*this, "vekXMLDocUTestPerf.txt");
        // The timer runs on from here and each step is a difference of two readings, so whatever
        // stands between two readings counts towards that step.
        vekUTestProcessorTimer timer;
        vekXMLDoc document("MeasuredData");
        vekXMLElement points("NominalPoints", document);
        for (int i = 0; i < 50000; ++i)
        {
            vekXMLElement vectorPoint("VectorPoint", document);
            // The numbering starts at 0, so the last point carries 49999.
            vectorPoint.SetAttribute("num", i);
            vekXMLElement point("Point", document);
            point.AddChild(vekXMLElement("X", "1.0", document));
            point.AddChild(vekXMLElement("Y", "2.0", document));
            point.AddChild(vekXMLElement("Z", "3.0", document));
            vectorPoint.AddChild(point);
            points.AddChild(vectorPoint);
        }
        document.GetRootElement()->AddChild(points);
        // Taken right after the points are attached; the checks that follow already fall into the
        // time of the save.
        const double t1 = timer.GetElapsed();
        vekString message("Wanted in done in 11.0 secs, did it in ");
        message.AppendDouble(t1);
        AssertFactoredTime(15, t1, 11.0, message);
        Assert(15, points.GetChildCount() == 50000, "Every point should be in the document");

        document.Save(saved, false);
        const double t2 = timer.GetElapsed();
        message.Format("Save should be done in 5.0 secs, took %f", t2 - t1);
        AssertFactoredTime(16, t2 - t1, 5.0, message);

        document.TransformToFile(stylesheet, transformed);
        const double t3 = timer.GetElapsed();
        message.Format("Transform should be done in 4.0 secs, took %f", t3 - t2);
        AssertFactoredTime(17, t3 - t2, 4.0, message);
        std::vector<std::string> lines = ReadLines(transformed);
        Assert(17, !lines.empty() && lines[0].compare(0, 12, "1.02.03.01.0") == 0, "The transform should write every point's text");

        vekXMLDoc loaded;
        Assert(17, loaded.Load(saved) && loaded.GetRootElement() != nullptr, "The large document should load again");
        vekXMLElement loadedPoints(loaded);
        vekXMLElement last(loaded);
        vekString num;
        // FindChild, GetChild and GetAttribute return 0 on success. Positions count from 1 and num
        // from 0, so child 50000 has the number 49999. The chain stops at the first failure and
        // never asks an element that was not found.
        Assert(17, loaded.GetRootElement()->FindChild("NominalPoints", loadedPoints) == 0 &&
                       loadedPoints.GetChild(50000, last) == 0 && last.GetAttribute("num", num) == 0 && SameText(num, "49999"),
               "The last point should come back with its attribute");
    }

    // Builds many small branches instead of one long list: 5000 Level1 elements, each with ten
    // Level2 elements that hold five Level3 elements each.
    void TimeDeepDocument()
    {
        ScratchFile saved(*this, "vekXMLDocUTestPerf2.xml");
        vekUTestProcessorTimer timer;
        int count = 0;
        vekXMLDoc document("RandomData");
        vekXMLElement* root = document.GetRootElement();
        for (int i = 0; i < 5000; ++i, ++count)
            root->AddChild(vekXMLElement("Level1", document));
        // One element object walks along the Level1 siblings, starting at the first, so no search
        // by position is needed for the 5000 passes.
        vekXMLElement level1(document);
        root->GetFirstChild(level1);
        for (int i = 0; i < 5000; ++i)
        {
            for (int m = 0; m < 10; ++m, ++count)
            {
                vekString name("Level2_");
                name.AppendInt(m);
                vekXMLElement level2(name, document);
                level1.AddChild(level2);
                // Every pass of the middle loop counts its Level2 element and five children, which
                // gives 5000 + 5000 * 10 * 6 = 305000.
                for (int k = 0; k < 5; ++k, ++count)
                    level2.AddChild(vekXMLElement("Level3", document));
            }
            // The same object is source and target of the step. After the last sibling there is
            // nothing to move to, but the loop ends there by its own count.
            level1.GetNextSibling(level1);
        }
        Assert(18, count >= 250000, "Too few kids");
        const double t1 = timer.GetElapsed();
        vekString message;
        message.Format("Should have created doc in 6.0 secs, took %f", t1);
        AssertFactoredTime(19, t1, 6.0, message);
        document.Save(saved, false);
        const double t2 = timer.GetElapsed();
        message.Format("Should have saved doc in 5.0 secs, took %f", t2 - t1);
        AssertFactoredTime(20, t2 - t1, 5.0, message);
    }

    // Checks a document against a schema given as a path and as a loaded document. The invalid
    // documents must load without trouble, since loading only asks for well-formed XML; it is the
    // validation that has to refuse them.
    void Validate()
    {
        vekXMLDoc valid;
        Assert(21, valid.Load(GetDataFilePath("vekXMLValidDoc.xml")), "Failed to load good schema validation doc");
        Assert(22, valid.Validate(GetDataFilePath("vekXMLSimpleSchema.xsd")), "Failed to validate document");
        vekXMLDoc invalid;
        Assert(23, invalid.Load(GetDataFilePath("vekXMLInvalidDoc.xml")), "Failed to load bad schema validation doc");
        vekXMLDoc schema;
        Assert(24, schema.Load(GetDataFilePath("vekXMLSimpleSchema.xsd")), "Failed to load schema");
        Assert(25, !invalid.ValidateWithSchema(schema), "Document should not have validated");
        vekXMLErrorRep::Clear();
        vekXMLDoc identity;
        Assert(26, identity.Load(GetDataFilePath("vekXMLInvalidIdentityDoc.xml")), "Failed to load identity doc");
        vekXMLDoc identitySchema;
        Assert(27, identitySchema.Load(GetDataFilePath("vekXMLIdentitySchema.xsd")), "Failed to load identity schema");
        Assert(28, !identity.ValidateWithSchema(identitySchema), "Document should not have validated");
        Assert(28, !valid.Validate(GetDataFilePath("vekXMLNoSuchSchema.xsd")), "A missing schema should not validate");
        // The schema document has served one validation already and is used once more, so
        // validating must not use it up.
        Assert(28, valid.ValidateWithSchema(schema), "Validating again should work after the type library was cleaned up");
        vekXMLDoc empty;
        // A document object that never loaded anything is tried in both roles, as the document and
        // as the schema.
        Assert(28, !empty.ValidateWithSchema(schema) && !valid.ValidateWithSchema(empty), "Without documents nothing validates");
        vekXMLErrorRep::Clear();
    }

    void TestExtensions()
    {
        vekXMLDoc document("Test");
        vekXMLString text;
        document.TransformToString(GetDataFilePath("vekexsltUTest.xsl"), text);
        // The text has to match what the data stylesheet writes letter for letter, so the two can
        // only be changed together.
        Assert(29, text.Compare("EXSLT maths function succesfully applied", true),
               "EXSLT not working - check libexslt.dll is available");
    }

    // Compares from the last line to the first and gives each line a number of its own. Lists of
    // different length are skipped without using numbers, as the callers have checked the sizes
    // before.
    void CompareLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual, int& id,
                      const char* message)
    {
        if (expected.size() != actual.size())
            return;
        // The index is tested before it is lowered, so the body sees size - 1 down to 0 and an
        // empty list gives no pass, although size_t cannot go below zero.
        for (size_t i = expected.size(); i-- > 0;)
            Assert(id++, expected[i] == actual[i], message);
    }

    // A document loaded and saved again must give the same lines, which covers the declaration,
    // the layout and the encoding of the characters.
    void LoadAndSaveSpecialCharacters(int& id)
    {
        const char* files[][2] = {{"UnicodeCharacters.xml", "UnicodeCharactersOut.xml"},
                                  {"vekXMLSpecialCharacters.xml", "vekXMLSpecialCharactersOut.xml"}};
        for (const auto& names : files)
        {
            ScratchFile out(*this, names[1]);
            vekXMLDoc document;
            document.Load(GetDataFilePath(names[0]), nullptr, false);
            document.Save(out, false);
            const std::vector<std::string> original = ReadLines(GetDataFilePath(names[0]));
            const std::vector<std::string> copy = ReadLines(out);
            Assert(id++, !original.empty() && original.size() == copy.size(), "Output file size different from original.");
            CompareLines(original, copy, id, "Output file different from original.");
        }
    }

    // Writes by hand, with the streaming saver, what the data file UnicodeCharacters.xml holds and
    // compares the lines. This ties the saver's layout to that of the document class, so a change
    // to the data file has to be repeated here.
    void CompareDataSaverOutput(int& id)
    {
        ScratchFile out(*this, "AsciiCharactersOut.xml");
        {
            vekXMLDataSaver saver(out.GetPath(), "vekXMLTree");
            saver.WriteString("Version", "30005");
            saver.BeginSection("aboutInfo");
            saver.BeginSection("Info");
            saver.WriteString("Label", "VEKProduct");
            saver.WriteString("Value", "orvane");
            saver.EndSection();
            saver.EndSection();
        }
        // The saver's block has ended, so the closing tags are in the file before it is read.
        const std::vector<std::string> original = ReadLines(GetDataFilePath("UnicodeCharacters.xml"));
        const std::vector<std::string> written = ReadLines(out);
        Assert(id++, !written.empty(), "Unable to read file contents with special characters");
        Assert(id++, original.size() == written.size(), "Output file contents size different from original.");
        CompareLines(original, written, id, "Output file contents different from original.");
    }

    // Positions of children count from 1. The one child object is pointed at another element by
    // each GetChild call, so every check reads the position fetched just before it.
    void TestPositionalChildren()
    {
        vekXMLDoc document("Docy");
        vekXMLElement* root = document.GetRootElement();
        vekXMLElement child(document);
        root->AddChild(vekXMLElement("Child1", document));
        Assert(100, root->GetChildCount() == 1, "Wrong number of children");
        root->GetChild(1, child);
        AssertText(101, child.GetName(), "Child1", "Not Child1");
        root->AddChild(vekXMLElement("Child2", document));
        Assert(102, root->GetChildCount() == 2, "Wrong number of children");
        root->GetChild(1, child);
        AssertText(103, child.GetName(), "Child1", "Not Child1");
        root->GetChild(2, child);
        AssertText(104, child.GetName(), "Child2", "Not Child2");
        // The new element takes position 2 and moves the old one up: Child1, ChildNew2, Child2.
        root->InsertChild(vekXMLElement("ChildNew2", document), 2);
        root->GetChild(1, child);
        root->GetChild(3, child);
        AssertText(105, child.GetName(), "Child2", "Not Child2");
        root->GetChild(2, child);
        AssertText(106, child.GetName(), "ChildNew2", "Not ChildNew2");
        // A position far beyond the end is accepted. The count grows from 3 to 4 and the element
        // at position 2 stays where it was.
        root->InsertChild(vekXMLElement("Child4", document), 99);
        root->GetChild(2, child);
        AssertText(107, child.GetName(), "ChildNew2", "Not ChildNew2");
        Assert(108, root->GetChildCount() == 4, "Wrong number of children");

        // A name must not begin with a digit, contain a blank or be empty. The object still counts
        // as loaded then, so code that builds a document from a name has to test the root element
        // and not just IsLoaded.
        for (const char* name : {"1nvalid", "In valid", ""})
        {
            vekXMLDoc invalid(name);
            Assert(109, invalid.IsLoaded() && invalid.GetRootElement() == nullptr,
                   "An invalid root name should give a document without root element");
        }
        vekXMLDoc padded(" Padded ");
        Assert(110, padded.GetRootElement() != nullptr && padded.GetRootElement()->GetName().CompareWithCase("Padded"),
               "Blanks around a root name should not become part of the name");
    }

    // Loading again into one object releases the document held before: memory stays flat.
    void TestLoadingIntoLoaded()
    {
        const vekString file = GetDataFilePath("vekXMLValidDoc.xml");
        vekXMLDoc document;
        // The first two loads run before the memory is measured, so that whatever is allocated
        // once and kept does not count as growth.
        document.Load(file);
        document.Load(file);
        Assert(200, document.IsLoaded() && document.GetRootElement() != nullptr, "A second load should hold the new document");
        // The field uordblks of glibc's mallinfo2 is the number of bytes in blocks in use, so
        // freed memory does not count.
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 2000; ++i)
            document.Load(file);
        const size_t after = mallinfo2().uordblks;
        // Growth of 100000 bytes over 2000 loads is 50 bytes a load, far less than a document left
        // behind would need. The margin is added to before because the difference of two size_t
        // values would wrap if memory had shrunk.
        Assert(201, after < before + 100000, "Loading into a loaded document should release the old one");
        // The object still holds a document here, so a failed load has to drop the old one and not
        // keep it.
        Assert(202, !document.Load(GetDataFilePath("vekXMLDocUTestInvalid.xml")) && !document.IsLoaded() &&
                        document.GetRootElement() == nullptr,
               "A failed load should leave no document");
        vekXMLErrorRep::Clear();
    }

    void TestReadOnlyFiles()
    {
        ScratchFile file(*this, "vekXMLDocUTestReadOnly.xml");
        vekXMLDoc document("ReadOnly");
        Assert(300, document.Save(file), "A new file should be written");
        ::chmod(file, 0444);
        // The attribute marks the second version, so check 303 can tell which of the two the file
        // holds.
        document.GetRootElement()->SetAttribute("changed", "yes");
        Assert(301, !document.Save(file, false), "A read-only file should not be overwritten");
        Assert(302, document.Save(file, true), "A read-only file should be written when it may be made writable");
        vekXMLDoc loaded;
        vekString changed;
        Assert(303, loaded.Load(file) && loaded.GetRootElement()->GetAttribute("changed", changed) == 0,
               "The file made writable should hold the new document");
        vekXMLDoc none;
        std::ostringstream stream;
        // Both ways of saving must fail for an empty object, and the stream must not receive even
        // a declaration.
        Assert(304, !none.Save(file) && !none.SaveToStream(stream) && stream.str().empty(),
               "Without a document nothing is saved");
    }

    // XML from outside never loads external entities and no parse reaches the network.
    void TestUntrustedInput()
    {
        // The four files stand side by side because two of them name another by its bare file
        // name: the entity names the text file, and one stylesheet names the document.
        ScratchFile secret(*this, "vekXMLDocUTestSecret.txt");
        ScratchFile document(*this, "vekXMLDocUTestEntity.xml");
        ScratchFile network(*this, "vekXMLDocUTestNetwork.xsl");
        ScratchFile reader(*this, "vekXMLDocUTestDocument.xsl");
        {
            // Each stream is a temporary that is closed at the end of its statement, so the files
            // are complete before anything reads them.
            std::ofstream(reader.GetPath())
                << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
                   "<xsl:value-of select=\"document('vekXMLDocUTestEntity.xml')/r\"/>"
                   "</xsl:template></xsl:stylesheet>";
            std::ofstream(secret.GetPath()) << "SECRET-MARKER\n";
            // The entity x points to the marker file and y is defined in place. The document type
            // also names an external part that must not be needed for loading.
            std::ofstream(document.GetPath()) << "<?xml version=\"1.0\"?>\n"
                                                 "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/r.dtd\" [\n"
                                                 "<!ENTITY x SYSTEM \"vekXMLDocUTestSecret.txt\">\n"
                                                 "<!ENTITY y \"inner\">\n]>\n"
                                                 "<r>&x;&y;</r>\n";
            std::ofstream(network.GetPath())
                << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
                   "<xsl:value-of select=\"count(document('http://127.0.0.1:1/none.xml'))\"/>"
                   "</xsl:template></xsl:stylesheet>";
        }
        vekXMLDoc loaded;
        Assert(400, loaded.Load(document) && loaded.GetRootElement() != nullptr, "A document with entities should load");
        // Without a root element the text stays empty, so a failed check 400 does not lead to a
        // call through null.
        const vekString text = loaded.GetRootElement() ? loaded.GetRootElement()->GetText() : vekString();
        Assert(401, !text.ContainsSubString("SECRET-MARKER"), "An external entity should not be loaded");
        std::ifstream stream(document.GetPath(), std::ios::binary);
        vekXMLDoc fromStream;
        // Input from a stream takes another way into the parser, so the entity check is repeated
        // for it.
        fromStream.LoadFromStream(stream);
        Assert(402, fromStream.GetRootElement() != nullptr && !fromStream.GetRootElement()->GetText().ContainsSubString("SECRET"),
               "An external entity should not be loaded from a stream");
        vekXMLErrorRep::Clear();
        vekString read;
        loaded.TransformToString(reader, read);
        // The document is parsed a third way here, by the stylesheet's document() call. Finding
        // "inner" proves that it really was read, so the missing marker does not simply come from
        // an empty result.
        Assert(403, read.ContainsSubString("inner") && !read.ContainsSubString("SECRET"),
               "A document read by a stylesheet should not load external entities");
        // Empties the messages first, so the word found by check 404 must come from the transform
        // that follows.
        vekXMLErrorRep::Clear();
        vekString out("unchanged");
        Assert(403, !loaded.TransformToString(network, out), "A stylesheet reading from the network should fail");
        Assert(404, vekXMLErrorRep::GetMessages().ContainsSubString("network", false, false),
               "The refused network access should be reported");
        vekXMLErrorRep::Clear();
    }

    // What stands under the name is what is read or replaced: a link is not followed when
    // reading and is replaced, not written through, when saving; a FIFO is refused at once;
    // a file another user planted under the name (open to every user) is replaced by a new
    // file of this user, never written into.
    // A transform's output (a report page, an exported state file) is a new file renamed over
    // the name: a link there is replaced, not followed, and a file hard-linked under the name
    // is never written into.
    void TransformOverPlanted(vekXMLDoc& document, const char* stylesheet, const vekParameterList& parameters)
    {
        // Two entries are prepared in the folder: a symbolic link to outside.htm and a file that
        // also goes by the name kept.htm through a hard link.
        vekUTestScratchFolder scratch("vekXMLDocUTestTransform");
        scratch.MakeFolder("folder");
        scratch.WriteFile("outside.htm", "<Theirs/>");
        scratch.WriteFile("folder/planted.htm", "<Planted/>");
        const vekString link = scratch / "folder/temprpt.htm";
        const vekString planted = scratch / "folder/planted.htm";
        ::symlink((scratch / "outside.htm").GetString(), link.GetString());
        ::link(planted.GetString(), (scratch / "kept.htm").GetString());
        struct stat st{};
        // lstat looks at the entry itself. stat would follow a link and report a regular file even
        // if the link were still there.
        Assert(14, document.TransformToFile(stylesheet, link, &parameters) && ::lstat(link, &st) == 0 && S_ISREG(st.st_mode) &&
                       vekString(scratch.ReadFile("outside.htm")) == "<Theirs/>",
               "A transform over a link should replace the link and leave the file it points to as it was");
        // Both hard-linked names share one content, so writing into planted.htm would change
        // kept.htm as well. Only a new file put in its place leaves the old text there and gives
        // the new text here.
        Assert(15, document.TransformToFile(stylesheet, planted, &parameters) &&
                       vekString(scratch.ReadFile("kept.htm")) == "<Planted/>" &&
                       vekString(scratch.ReadFile("folder/planted.htm")).Find("overRide") >= 0,
               "A transform over a planted file should replace it, never write into it");
    }

    // Goes through the three kinds of entry in one folder, first reading, then saving. The link
    // and the saved files stay in place, because the listing at the end counts on them.
    void TestPlantedEntries()
    {
        vekUTestScratchFolder scratch("vekXMLDocUTest");
        scratch.MakeFolder("folder");
        scratch.MakeFolder("outside");
        scratch.WriteFile("outside/secret.xml", "<Secret/>");
        const vekString outsideFile = scratch / "outside/secret.xml";
        const vekString link = scratch / "folder/link.xml";
        ::symlink(outsideFile.GetString(), link.GetString());
        vekXMLErrorRep::Clear();
        vekXMLDoc loaded;
        Assert(500, !loaded.Load(link) && !loaded.IsLoaded(), "A link under the name should not be followed when reading");
        // Secret is the root element of the file behind the link, so finding it in a message would
        // mean that the content had been read.
        Assert(501, vekXMLErrorRep::GetMessages().ContainsSubString("Not a regular file") &&
                        !vekXMLErrorRep::GetMessages().ContainsSubString("Secret"),
               (vekString("The refused link should be reported without what it points to, got: ") +
                vekXMLErrorRep::GetMessages()).GetString());

        const vekString fifo = scratch / "folder/fifo.xml";
        ::mkfifo(fifo.GetString(), 0600);
        vekXMLErrorRep::Clear();
        // Opening a FIFO to read normally waits until somebody opens it for writing. The load
        // therefore runs through LoadsWithin, which returns even if it hangs.
        Assert(502, LoadsWithin(fifo) == 0, "A FIFO under the name should be refused at once");

        vekXMLDoc document("Saved");
        Assert(503, document.Save(link) && vekString(scratch.ReadFile("outside/secret.xml")) == "<Secret/>",
               "Saving over a link should leave the file it points to as it was");
        struct stat st{};
        Assert(504, ::lstat(link, &st) == 0 && S_ISREG(st.st_mode), "Saving over a link should replace the link");

        // The file starts out open to every user, and a second name, kept, is linked to it to hold
        // on to the old content.
        const vekString planted = scratch / "folder/planted.xml";
        const vekString kept = scratch / "folder/kept";
        scratch.WriteFile("folder/planted.xml", "<Theirs/>");
        ::chmod(planted, 0666);
        // Another user's where the test may give a file away (as root).
        const bool foreign = ::chown(planted, 65534, 65534) == 0;
        ::link(planted, kept);
        Assert(505, document.Save(planted), "Saving over a planted file should succeed");
        Assert(506, vekString(scratch.ReadFile("folder/kept")) == "<Theirs/>",
               "The planted file should not have been written into");
        // The mask 022 covers writing by the group and by others: 0666 & 022 is 022 and fails,
        // while 0644 & 022 is 0. Giving the file away only works with the right to do so, so the
        // message depends on foreign but the check does not.
        Assert(507, ::lstat(planted, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 022) == 0,
               foreign ? "The saved file should be this user's and writable by nobody else"
                       : "The saved file should not keep the planted file's permissions");
        vekXMLDoc again;
        Assert(508, again.Load(planted) && again.GetRootElement() != nullptr &&
                        again.GetRootElement()->GetName().CompareWithCase("Saved"),
               "The saved document should load again");
        std::error_code error;
        std::vector<std::string> names;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception, and check 509 then fails.
        for (const auto& entry : std::filesystem::directory_iterator((scratch / "folder").GetString(), error))
            names.push_back(entry.path().filename().string());
        // The order of directory entries is not specified, so they are sorted before being
        // compared as one text. A temporary file left over from a save would show up as an extra
        // name.
        std::sort(names.begin(), names.end());
        std::string listed;
        for (const std::string& entry : names)
            listed += entry + " ";
        AssertText(509, listed.c_str(), "fifo.xml kept link.xml planted.xml ", "A save should leave no file of its own beside the target");
        vekXMLErrorRep::Clear();
    }

    // A FIFO swapped in under the name while it is loaded, again and again (another user who
    // can write in the folder renames one in between): no load ever blocks.
    void TestSwappedFifo()
    {
        vekUTestScratchFolder scratch("vekXMLDocUTestRace");
        scratch.WriteFile("good.xml", "<Race/>");
        const vekUTestFifoRace race(scratch.GetPath().GetString(), "race.xml", "good.xml");
        // The result of the load is ignored on purpose: it may meet the good file or the FIFO, and
        // either outcome is accepted as long as the call returns.
        Assert(510, race.NeverBlocks([](const std::string& path) {
            vekXMLDoc document;
            document.Load(path.c_str());
        }),
               "A load blocked on a FIFO swapped in under the name");
        vekXMLErrorRep::Clear();
    }

    // Loads the file: 0 when the load ended within a generous deadline, 1 when it had to be
    // let go by opening the other end of the FIFO.
    static int LoadsWithin(const vekString& path)
    {
        // The lambda holds a reference to this copy, so it has to stay alive until the helper
        // returns.
        const std::string name = path.GetString();
        return vekUTestFifoRace::LoadsWithin(
                   [&name] {
                       vekXMLDoc document;
                       document.Load(name.c_str());
                   },
                   name)
                   ? 0
                   : 1;
    }
};

VEK_REGISTER_UTEST(vekXMLDocUTest);
