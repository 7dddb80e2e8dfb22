// The probe-path XML reader and writer: flags read their value, names matched as the format
// says, vectors completed or zero, children found by name, unknown elements kept, items
// outside a ProbePath element kept and reported, documents deeper than any fixed limit,
// schema validation, and a round trip.

#include "vekPPXMLCursor.h"
#include "vekProbePathIO.h"
#include "vekProbePathIT.h"
#include "vekProbePathResult.h"
#include "vekProbePathValues.h"
#include "vekErrorHandler.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

#include <cmath>
#include <memory>

// Feeds short XML texts and paths built in code through the probe-path reader and writer, and
// asserts on what comes out. Run gives up at once without a scratch folder, then calls the checks
// in turn; they share that folder and a file counter but no parsed data. ReadText saves a text to
// a file and reads it as a path, while WriteText turns a path into a string to search or compare.
// The round-trip checks save the written document themselves and read that file against the
// schema. Checks that cast top-level items by position first assert the item count and return when
// it is wrong.
class vekProbePathIOTest : public vekUTest
{
public:
    bool Run() override
    {
        // Nearly all checks write a file before reading it, so without the folder they would fail
        // for a reason that has nothing to do with the reader.
        if (!Assert(1, m_folder.IsValid(), "A scratch folder is needed"))
            return HasPassed();
        CheckFlagsAndNames();
        CheckValues();
        CheckByName();
        CheckOutsidePath();
        CheckDepth();
        CheckSchema();
        CheckRoundTrip();
        CheckExactRoundTrip();
        CheckUnknownStartPos();
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_folder{"vekProbePathIOTest"};
    // Counts the files ReadText has written. The checks that save their own file use the fixed
    // names deep.xml, round.xml and exact.xml, which cannot collide with the numbered ones.
    int m_files = 0;

    // Reads the text as a probe-path file; the path is null when reading failed.
    std::unique_ptr<vekProbePath> ReadText(const char* text, int* status = nullptr, vekString* errors = nullptr,
                                           const char* schema = "")
    {
        vekString name;
        // The counter goes up before use, so the first text lands in path1.xml, the next in
        // path2.xml, and no call overwrites the file of an earlier one.
        name.Format("path%d.xml", ++m_files);
        m_folder.WriteFile(name, text);
        vekProbePathIO io;
        vekProbePath* path = nullptr;
        // Read hands back two things: the result object, which carries status and messages, and
        // the path through the reference argument. Starting path at null gives the caller a
        // defined value when no path is produced.
        vekProbePathResult* result = io.Read(m_folder / name, schema, path);
        if (status != nullptr)
            *status = result->GetStatus();
        if (errors != nullptr)
            *errors = result->GetErrors();
        // Status and messages are copied out above because the result must not be touched after
        // Release.
        result->Release();
        // The raw pointer from Read passes to the caller here, so each path is deleted when the
        // check's own variable goes out of scope or is assigned again.
        return std::unique_ptr<vekProbePath>(path);
    }

    vekString WriteText(const vekProbePath& path)
    {
        vekProbePathIO io;
        std::unique_ptr<vekXMLDoc> document(io.Write(path));
        // Stays empty when the document has no root element, so a search in it finds nothing and
        // the assert fails instead of a null pointer being followed.
        vekString text;
        if (document->GetRootElement() != nullptr)
            document->GetRootElement()->Dump(text, false);
        return text;
    }

    void CheckFlagsAndNames()
    {
        auto path = ReadText("<ProbePath><PtMeas manual=\"false\"/><PtMeas manual=\"true\"/><ptmeas Manual=\"true\"/>"
                             "<SetMeas manual=\"0\"><GoTo/></SetMeas></ProbePath>");
        // The GoTo sits inside SetMeas and is not counted: two PtMeas, one ptmeas and the SetMeas
        // make four. The static casts below rely on this order, as nothing checks the type at run
        // time.
        if (!Assert(10, path && path->GetCount() == 4, "Four items read"))
            return;
        const auto* falseFlag = static_cast<const vekPPPtMeas*>(path->GetAt(0));
        const auto* trueFlag = static_cast<const vekPPPtMeas*>(path->GetAt(1));
        Assert(11, !falseFlag->IsManual(), "manual=\"false\" reads as not manual");
        Assert(12, trueFlag->IsManual(), "manual=\"true\" reads as manual");
        Assert(13, path->GetAt(2)->IsExactly(vekPPPtMeas::s_classRecord), "An element named ptmeas is a PtMeas");
        Assert(14, !static_cast<const vekPPPtMeas*>(path->GetAt(2))->IsManual(), "The attribute Manual is not manual");
        Assert(15, !static_cast<const vekPPSetMeas*>(path->GetAt(3))->IsManual(), "manual=\"0\" reads as not manual");
        const vekString written = WriteText(*path);
        // Just the second item is manual, so one true flag must appear and no false one. Find
        // gives a negative number when the text is absent; a match is above 0 because an attribute
        // cannot stand at the very start of the dump.
        Assert(16, written.Find("manual=\"true\"") > 0 && written.Find("manual=\"false\"") < 0,
               "Only a set flag is written, as true");
    }

    void CheckValues()
    {
        auto path = ReadText("<ProbePath>"
                             "<PtMeas><X>1</X><Y>2</Y><Z>3</Z><I>0</I><J>0</J><K>2</K></PtMeas>"
                             "<PtMeas><I>1</I><J>0</J></PtMeas>"
                             "<ScanOnCurve startpos=\"MidToLeft\" atnominals=\"true\"><Marker/></ScanOnCurve>"
                             "<ToolProperties approach=\"0\" retract=\"-1\"/>"
                             "<ScanOnCurve><PtSurf><I>0</I><J>0</J><K>1</K><SI>1</SI><SJ>0</SJ><SK>1</SK></PtSurf></ScanOnCurve>"
                             "<SetMeas><Marker><GoTo/></Marker></SetMeas>"
                             "</ProbePath>");
        if (!Assert(20, path && path->GetCount() == 6, "Six items read"))
            return;
        const auto* unitVector = static_cast<const vekPPPtMeas*>(path->GetAt(0));
        // The vector is scaled to unit length on reading: (0,0,2) has length 2, and dividing by it
        // gives (0,0,1).
        Assert(21, unitVector->GetVPoint().GetVector() == vekVector(0, 0, 1), "(0,0,2) reads as (0,0,1)");
        const auto* partVector = static_cast<const vekPPPtMeas*>(path->GetAt(1));
        Assert(22, partVector->GetVPoint().GetVector() == vekVector(0, 0, 0) &&
                       partVector->GetVPoint().GetPoint() == vekCoordinate(0, 0, 0),
               "An incomplete vector and a missing point read as zero");
        const auto* scan = static_cast<const vekPPScanOnCurve*>(path->GetAt(2));
        // The name matches although the text has capitals, unlike element attributes such as
        // Manual, whose own names must match in case. Writing it again further down gives the
        // lower-case form.
        Assert(23, scan->GetStartPos() == 3 && scan->IsAtNominals() && !scan->IsClosed(),
               "startpos MidToLeft is 3; atnominals set, closed clear");
        Assert(24, scan->GetCount() == 1 && scan->GetAt(0)->IsExactly(vekPPUnknown::s_classRecord),
               "An unknown element inside a scan is an Unknown item");
        const vekString written = WriteText(*path);
        Assert(25, written.Find("startpos=\"midtoleft\"") > 0, "The start position is written by its name");
        // Zero is a real distance here and must survive writing, whereas -1 stands for a value
        // that is not set and leaves no attribute behind.
        Assert(26, written.Find("approach=\"0\"") > 0 && written.Find("retract=") < 0,
               "Approach 0 is written, retract -1 is not");
        const auto* surfScan = static_cast<const vekPPScanOnCurve*>(path->GetAt(4));
        const auto* surf = static_cast<const vekPPPtSurf*>(surfScan->GetAt(0));
        // The part of S along the normal is taken away. The dot product of (1,0,1) and (0,0,1) is
        // 1, so (1,0,1) minus (0,0,1) leaves (1,0,0), which already has unit length.
        Assert(27, surf->GetSVector() == vekVector(1, 0, 0), "S (1,0,1) against normal (0,0,1) reads (1,0,0)");
        const auto* group = static_cast<const vekPPSetMeas*>(path->GetAt(5));
        // Index 5 is the SetMeas. A count of 1 shows that the GoTo nested in Marker was neither
        // lifted into the group nor added beside the Unknown item.
        Assert(28, group->GetCount() == 1 && group->GetAt(0)->IsExactly(vekPPUnknown::s_classRecord),
               "A Marker inside SetMeas is one Unknown item; its children are not items");
        AssertText(29, static_cast<const vekPPUnknown*>(group->GetAt(0))->GetElementName(), "Marker",
                   "The unknown item keeps the element name");
        Assert(30, written.Find("<Marker>Element was unknown when read</Marker>") > 0,
               "An unknown item is written back with its marker text");
    }

    void CheckByName()
    {
        // Children in another order than the writer's, and a coordinate system missing its
        // axes followed by another item.
        auto path = ReadText("<ProbePath>"
                             "<ScanOnCircle><Normal><I>0</I><J>1</J><K>0</K></Normal>"
                             "<Origin><X>1</X><Y>2</Y><Z>3</Z></Origin><StartPos><X>4</X><Y>5</Y><Z>6</Z></StartPos></ScanOnCircle>"
                             "<CreateCsy><Origin><X>7</X><Y>8</Y><Z>9</Z></Origin></CreateCsy>"
                             "<GoTo guid=\"after\"><X>1</X><Y>1</Y><Z>1</Z></GoTo>"
                             "<AlignTool retainxyz=\"true\"><SecondaryAxis><I>1</I><J>0</J><K>0</K></SecondaryAxis></AlignTool>"
                             "</ProbePath>");
        // A reader that took the elements following Origin as the missing axes would swallow the
        // GoTo, and the count would drop to three.
        if (!Assert(40, path && path->GetCount() == 4, "Four items read; no element is taken as another's value"))
            return;
        const auto* circle = static_cast<const vekPPScanOnCircle*>(path->GetAt(0));
        Assert(41, circle->GetOrigin() == vekCoordinate(1, 2, 3) && circle->GetStartPos() == vekCoordinate(4, 5, 6) &&
                       circle->GetNormal() == vekVector(0, 1, 0),
               "ScanOnCircle children are read by name");
        const auto* csy = static_cast<const vekPPCreateCsy*>(path->GetAt(1));
        Assert(42, csy->GetOrigin() == vekCoordinate(7, 8, 9) && csy->GetXAxis() == vekVector(0, 0, 0),
               "Missing axes read as zero");
        AssertText(43, path->GetAt(2)->GetGuid(), "after", "The item after a short CreateCsy keeps its place");
        const auto* align = static_cast<const vekPPAlignTool*>(path->GetAt(3));
        // The text gives just the secondary axis, so a reader going by position would store it as
        // the primary one. HasPrimaryAxis tells an absent axis from one that was read.
        Assert(44, align->IsRetainXYZ() && !align->HasPrimaryAxis() && align->GetSecondaryAxis() == vekVector(1, 0, 0),
               "AlignTool axes are read by name");
    }

    void CheckOutsidePath()
    {
        int status = 0;
        vekString errors;
        auto path = ReadText("<Root><GoTo guid=\"stray\"/><ProbePath><PtMeas/></ProbePath></Root>", &status, &errors);
        // The count of 2 is the stray GoTo plus the PtMeas. An error status therefore does not
        // mean a null path: here both come back, and callers have to test them separately.
        Assert(50, path && path->GetCount() == 2, "Items before the first ProbePath element are kept");
        Assert(51, status == vekProbePathResult::XMLError && errors.Find("GoTo") >= 0 && errors.Find("Root") >= 0,
               "Items outside a ProbePath element are reported");
    }

    void CheckDepth()
    {
        // Far deeper than a cursor of fixed size would hold.
        vekString text("<ProbePath>");
        // Opens 60 nested Level elements, closes them all, then puts one GoTo beside the outermost
        // Level, directly under the root.
        const int depth = 60;
        for (int i = 0; i < depth; ++i)
            text += "<Level>";
        for (int i = 0; i < depth; ++i)
            text += "</Level>";
        text += "<GoTo/></ProbePath>";
        vekString name("deep.xml");
        m_folder.WriteFile(name, text);
        vekXMLDoc document;
        if (!Assert(60, document.Load(m_folder / name), "The deep document loads"))
            return;
        // The cursor walks the elements owned by document, so document has to stay alive for the
        // whole loop.
        vekPPXMLCursor cursor(*document.GetRootElement());
        int elements = 0;
        int deepest = 0;
        while (cursor.Next())
        {
            ++elements;
            deepest = cursor.GetDepth() > deepest ? cursor.GetDepth() : deepest;
        }
        // The root itself is not visited: 60 Level elements and the GoTo make 61. A child of the
        // root has depth 1, so the innermost Level is at 60.
        Assert(61, elements == depth + 1 && deepest == depth, "The cursor walks every level of a deep document");
        auto path = ReadText(text);
        // The outermost Level becomes a single item that stands for its whole subtree, which puts
        // the GoTo at index 1.
        Assert(62, path && path->GetCount() == 2 && path->GetAt(1)->IsExactly(vekPPGoTo::s_classRecord),
               "The reader passes over a deep unknown subtree to the next item");
    }

    void CheckSchema()
    {
        const vekString schema = GetDataFilePath("ProbePathSchema.xsd");
        vekErrorHandler reporter;
        // The XML layer is given the address of a local object, so it must be removed before this
        // method ends. The asserts below do not return early; a return added between here and
        // RemoveReporter would leave a dangling pointer.
        vekXMLErrorRep::SetReporter(&reporter);
        // Starts at a value that matches neither status tested below, so a status that was not set
        // cannot pass.
        int status = -1;
        vekString errors;
        auto path = ReadText("<ProbePath><GoTo><X>1</X></GoTo></ProbePath>", &status, &errors, schema);
        Assert(70, !path && status == vekProbePathResult::XMLError && !errors.IsEmpty(),
               "A document the schema refuses: status 1, no path, the messages kept");
        Assert(72, vekXMLErrorRep::GetMessages().IsEmpty(), "The result took the messages from the XML layer");
        // The same text as before, a GoTo with X but no Y or Z, is now accepted. The refusal above
        // thus came from the schema and not from the reader.
        path = ReadText("<ProbePath><GoTo><X>1</X></GoTo></ProbePath>", &status);
        Assert(71, path && status == vekProbePathResult::NoError, "No schema: no validation");
        vekXMLErrorRep::RemoveReporter(&reporter);
    }

    void CheckRoundTrip()
    {
        vekProbePath path;
        path.SetName("Round");
        auto* alignment = new vekPPPPAlignment();
        // The axes are those of a quarter turn about Z, so axes that were swapped or left at the
        // usual X and Y directions would not pass the comparison later.
        alignment->Set(vekCoordinate(1, 2, 3), vekVector(0, 1, 0), vekVector(-1, 0, 0));
        alignment->SetIncremental(true);
        alignment->SetName("A1");
        path.Add(alignment);
        auto* goTo = new vekPPGoTo();
        goTo->SetPoint(vekCoordinate(1.12345678, -2, 3));
        goTo->SetR(4.5);
        goTo->SetGuid("g1");
        path.Add(goTo);
        auto* tols = new vekPPPtTols();
        tols->SetUpper(0.25);
        path.Add(tols);
        auto* circle = new vekPPScanOnCircle();
        circle->SetDelta(vekAngle(0, 90));
        path.Add(circle);
        vekString name("round.xml");
        vekProbePathIO io;
        std::unique_ptr<vekXMLDoc> document(io.Write(path));
        document->Save(m_folder / name);
        vekProbePath* loaded = nullptr;
        vekProbePathResult* result = io.Read(m_folder / name, GetDataFilePath("ProbePathSchema.xsd"), loaded);
        std::unique_ptr<vekProbePath> back(loaded);
        Assert(80, result->GetStatus() == 0 && back && back->GetCount() == 4, "The written path validates and reads back");
        // Released before the early return below, so the result is freed whether or not the path
        // came back whole.
        result->Release();
        if (!back || back->GetCount() != 4)
            return;
        AssertText(81, back->GetName(), "Round", "The path keeps its name");
        const auto* a = static_cast<const vekPPPPAlignment*>(back->GetAt(0));
        Assert(82, a->IsIncremental() && a->GetOrigin() == vekCoordinate(1, 2, 3) && a->GetXAxis() == vekVector(0, 1, 0) &&
                       a->GetYAxis() == vekVector(-1, 0, 0),
               "The alignment comes back");
        AssertText(83, a->GetName(), "A1", "The alignment keeps its name");
        const auto* g = static_cast<const vekPPGoTo*>(back->GetAt(1));
        Assert(84, g->GetPoint() == vekCoordinate(1.12345678, -2, 3) && g->GetR() == 4.5, "The GoTo comes back");
        const auto* t = static_cast<const vekPPPtTols*>(back->GetAt(2));
        // Just the upper limit was set, so a lower one that appears after reading would mean the
        // writer had put out a value for an unset limit.
        Assert(85, t->HasUpper() && t->GetUpper() == 0.25 && !t->HasLower(), "The tolerances come back");
        const auto* c = static_cast<const vekPPScanOnCircle*>(back->GetAt(3));
        // SetSfa is not called in this check, so 180 is the value a new item starts with. Angles
        // are compared within 1e-9 degrees, not exactly.
        Assert(86, std::fabs(c->GetDelta().GetDegrees() - 90) < 1e-9 && std::fabs(c->GetSfa().GetDegrees() - 180) < 1e-9,
               "The circle's angles come back");
    }

    // Every kind of item, each with a name and a guid (inside SetMeas and ScanOnCurve too),
    // and numbers that 8 decimals would change: written, read back against the schema and
    // written again, the two documents are the same and the values read are those written.
    void CheckExactRoundTrip()
    {
        const double awkward = 123.456789012345;
        vekProbePath path;
        path.SetName("Exact");
        path.SetGuid("p0");
        int named = 0;
        // Takes any item list, so the path, the SetMeas and the ScanOnCurve are filled the same
        // way. The shared counter makes names and guids unique across all levels: item1 with g1,
        // item2 with g2, up to item11 with g11.
        const auto add = [&named](vekProbePathItemList& list, vekProbePathItem* item) {
            vekString text;
            text.Format("item%d", ++named);
            item->SetName(text);
            text.Format("g%d", named);
            item->SetGuid(text);
            list.Add(item);
            return item;
        };
        auto* goTo = new vekPPGoTo();
        // With 8 decimals 123.456789012345 would become 123.45678901, and both 4e-9 and -1e-9
        // would collapse to zero.
        goTo->SetPoint(vekCoordinate(awkward, 4e-9, -1e-9));
        goTo->SetR(1.0 / 3.0);
        add(path, goTo);
        auto* tool = new vekPPToolProperties();
        tool->SetApproach(2.0000000001);
        tool->SetDiameter(6.0000000049);
        add(path, tool);
        auto* setMeas = new vekPPSetMeas();
        add(path, setMeas);
        auto* inSet = new vekPPPtMeas();
        // Vectors here need unit length, since the reader normalizes them and would otherwise
        // change the values. This one qualifies: 0.36 + 0.64 = 1.
        inSet->SetVPoint(vekVPoint(vekCoordinate(0.1, 0.2, 0.3), vekVector(0.6, 0.8, 0)));
        add(*setMeas, inSet);
        auto* tols = new vekPPPtTols();
        tols->SetUpper(1e-7);
        tols->SetLower(-2.5e-7);
        add(*setMeas, tols);
        auto* scan = new vekPPScanOnCurve();
        scan->SetStartPos(4);
        scan->SetLead(12.345678901);
        add(path, scan);
        auto* onCurve = new vekPPPtMeas();
        onCurve->SetVPoint(vekVPoint(vekCoordinate(awkward, -awkward, 7e-12), vekVector(0, 0, 1)));
        add(*scan, onCurve);
        auto* surf = new vekPPPtSurf();
        surf->SetPoint(vekCoordinate(1.0 / 7.0, 2, 3));
        surf->SetNormal(vekVector(0, 0, 1));
        // S is at right angles to the normal (0,0,1), so the reader has no part along the normal
        // to remove and the vector can come back unchanged.
        surf->SetSVector(vekVector(1, 0, 0));
        add(*scan, surf);
        auto* param = new vekPPScanParam();
        // This is the double just above 0.3; it takes 17 significant digits to write it so that it
        // reads back as the same number.
        param->SetWidth(0.30000000000000004);
        add(*scan, param);
        auto* circle = new vekPPScanOnCircle();
        circle->SetDelta(vekAngle(0, 33.333333333333336));
        circle->SetOrigin(vekCoordinate(5e-10, 0, 0));
        circle->SetNormal(vekVector(0, 1, 0));
        add(path, circle);
        auto* csy = new vekPPCreateCsy();
        csy->Set(vekCoordinate(awkward, 0, 1e-9), vekVector(1, 0, 0), vekVector(0, 1, 0));
        add(path, csy);

        const vekString first = WriteText(path);
        vekString name("exact.xml");
        vekProbePathIO io;
        std::unique_ptr<vekXMLDoc> document(io.Write(path));
        document->Save(m_folder / name);
        vekProbePath* loaded = nullptr;
        vekProbePathResult* result = io.Read(m_folder / name, GetDataFilePath("ProbePathSchema.xsd"), loaded);
        std::unique_ptr<vekProbePath> back(loaded);
        const int status = result->GetStatus();
        // Copied before Release because the assert message below still needs the text.
        const vekString errors = result->GetErrors();
        result->Release();
        // Eleven items were added, but five of them lie inside the SetMeas and the ScanOnCurve,
        // which leaves six at the top level.
        if (!Assert(90, status == 0 && back && back->GetCount() == 6, "The written path validates and reads back: " + errors))
            return;
        AssertText(91, WriteText(*back), first, "The path read, written again, gives the document first written");
        // Equal documents alone would not prove that digits were kept: a writer that rounds gives
        // 123.45678901 the first time and the same text again after reading. Comparing the values
        // with those of the original path catches that.
        AssertText(92, vekProbePathValues(*back), vekProbePathValues(path), "The values read are the values written");
    }

    // A start position that names none of the four is reported; the scan is still read.
    void CheckUnknownStartPos()
    {
        int status = 0;
        vekString errors;
        auto path = ReadText("<ProbePath><ScanOnCurve startpos=\"middle\"><PtMeas/></ScanOnCurve></ProbePath>", &status,
                             &errors);
        Assert(95, path && path->GetCount() == 1, "The scan with an unknown start position is read");
        // The message has to contain the refused word itself, so that a user can find it in the
        // file. As with stray items, the path is returned along with the error status.
        Assert(96, status == vekProbePathResult::XMLError && errors.Find("middle") >= 0,
               "The unknown start position is reported; errors: " + errors);
    }
};

VEK_REGISTER_UTEST(vekProbePathIOTest);
