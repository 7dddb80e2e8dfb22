/*
 * Converts between an XML document and a tree of probe path items. Reading walks the document with
 * a cursor and looks each element name up in s_kinds, whose row gives the function that builds the
 * item; list kinds recurse through ReadChildren. Writing walks the tree with an iterator and uses
 * the same table in the other direction. Defaults left out on writing are the ones reading leaves
 * in place, so the two halves must change together. Complaints gather in one problems string,
 * which Read puts into its result.
 */
#include "vekProbePathIO.h"

#include "vekDoubleText.h"
#include "vekPPXMLCursor.h"
#include "vekProbePathIT.h"
#include "vekProbePathResult.h"
#include "vekSPoint.h"
#include "vekStringArray.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

#include <cmath>
#include <memory>

namespace
{
// Becomes the text of an unknown item's element, because the item keeps the element's name but not
// its content.
const char* const s_unknownText = "Element was unknown when read";

bool NameIs(const vekString& name, const char* wanted)
{
    return name == wanted; // vekString compares ignoring case
}

void ReadCoordinateChild(const vekPPXMLCursor& cursor, const char* name, vekCoordinate& out)
{
    // The cursor has no default constructor, so child begins as a copy that FindChild replaces
    // when it succeeds.
    vekPPXMLCursor child(cursor);
    // ReadCoordinate leaves out alone on failure, so zeroing first gives 0, 0, 0 both for a
    // missing child and for one that lacks X, Y or Z.
    out.Set(0.0, 0.0, 0.0);
    if (cursor.FindChild(name, child))
        child.ReadCoordinate(out);
}

// A missing child and an incomplete one both end as the zero vector, the second through
// ReadUnitVector.
void ReadVectorChild(const vekPPXMLCursor& cursor, const char* name, vekVector& out)
{
    vekPPXMLCursor child(cursor);
    if (cursor.FindChild(name, child))
        vekProbePathIO::ReadUnitVector(child, "", out);
    else
        out.Set(0.0, 0.0, 0.0);
}

// The shortest text that reads back as the same double.
vekString Number(double value)
{
    return vekDoubleText::Shortest(value);
}

void AddValue(vekXMLElement& parent, const char* name, double value)
{
    vekXMLElement child(name, parent.GetDocumentHandle());
    child.SetText(Number(value));
    parent.AddChild(child);
}

void AddCoordinate(vekXMLElement& parent, const vekCoordinate& point)
{
    AddValue(parent, "X", point.GetX());
    AddValue(parent, "Y", point.GetY());
    AddValue(parent, "Z", point.GetZ());
}

void AddVector(vekXMLElement& parent, const vekVector& vector, const char* prefix = "")
{
    // An empty prefix gives I, J and K, while "S" gives SI, SJ and SK, the same names that
    // ReadPrefixedVector puts together.
    const vekString start(prefix);
    AddValue(parent, start + "I", vector.GetI());
    AddValue(parent, start + "J", vector.GetJ());
    AddValue(parent, start + "K", vector.GetK());
}

void AddCoordinateElement(vekXMLElement& parent, const char* name, const vekCoordinate& point)
{
    vekXMLElement child(name, parent.GetDocumentHandle());
    AddCoordinate(child, point);
    parent.AddChild(child);
}

void AddVectorElement(vekXMLElement& parent, const char* name, const vekVector& vector)
{
    vekXMLElement child(name, parent.GetDocumentHandle());
    AddVector(child, vector);
    parent.AddChild(child);
}

void SetFlag(vekXMLElement& element, const char* name, bool flag)
{
    // A false flag writes nothing, which GetFlag reads back as false.
    if (flag)
        element.SetAttribute(name, "true");
}

void SetNumber(vekXMLElement& element, const char* name, double value)
{
    element.SetAttribute(name, Number(value));
}

void AddCoordSys(vekXMLElement& element, const vekPPCoordSys& system)
{
    AddCoordinateElement(element, "Origin", system.GetOrigin());
    AddVectorElement(element, "XAxis", system.GetXAxis());
    AddVectorElement(element, "YAxis", system.GetYAxis());
}

void ReadCoordSys(const vekPPXMLCursor& cursor, vekPPCoordSys& system)
{
    vekCoordinate origin;
    vekVector xAxis;
    vekVector yAxis;
    ReadCoordinateChild(cursor, "Origin", origin);
    ReadVectorChild(cursor, "XAxis", xAxis);
    ReadVectorChild(cursor, "YAxis", yAxis);
    // Parts that were missing from the element arrive here as zeros.
    system.Set(origin, xAxis, yAxis);
}

bool SameAngle(const vekAngle& angle, double degrees)
{
    // The tolerance is in radians, about 5.7e-8 degrees. Building the second angle from degrees in
    // the same way keeps conversion rounding from making equal angles differ.
    return std::fabs(angle.GetRadians() - vekAngle(0, degrees).GetRadians()) <= 1e-9;
}

// Where an element stands: at the top of the path, or inside a SetMeas or a ScanOnCurve.
enum Place : unsigned
{
    // Each place is a bit of its own, so a kind's places can be combined and tested with &.
    // ScanParam has 1 | 4 = 5; 5 & 2 is 0, which bars it from a SetMeas.
    TOP = 1,
    IN_SET_MEAS = 2,
    IN_SCAN_ON_CURVE = 4
};
constexpr unsigned INSIDE_BOTH = IN_SET_MEAS | IN_SCAN_ON_CURVE;

using ItemPtr = std::unique_ptr<vekProbePathItem>;

// Declared ahead because reading is mutually recursive: ReadItem calls a list reader, which calls
// ReadChildren, which calls ReadItem again.
ItemPtr ReadItem(vekPPXMLCursor& cursor, Place place, vekString& problems);
// Called by the list writers, which it reaches itself through the s_kinds table.
void WriteItemList(vekXMLElement& parent, vekProbePathIT& iterator);

// The items under the list's element, each read as standing in the list.
void ReadChildren(vekPPXMLCursor& cursor, Place place, vekProbePathItemList& list, vekString& problems)
{
    // Marks the caller's cursor so that its next step passes over this subtree. Without it the
    // children would be read a second time as items of the surrounding list.
    cursor.SkipChildren();
    vekPPXMLCursor children(cursor);
    // Confines the copy to this element and clears the skip mark copied with it, which would
    // otherwise end the walk at the first step.
    children.MakeRoot();
    // A null item is an element that ReadItem reported and left out; it adds nothing to the list.
    while (children.Next())
        if (ItemPtr item = ReadItem(children, place, problems))
            list.Add(std::move(item));
}

// A point and its unit direction, X, Y, Z, I, J and K of the element.
vekVPoint ReadVPoint(const vekPPXMLCursor& cursor)
{
    vekCoordinate point;
    vekVector vector;
    // The result is not checked: when X, Y or Z is missing the point stays as constructed.
    cursor.ReadCoordinate(point);
    vekProbePathIO::ReadUnitVector(cursor, "", vector);
    return vekVPoint(point, vector);
}

void AddVPoint(vekXMLElement& element, const vekVPoint& point)
{
    AddCoordinate(element, point.GetPoint());
    AddVector(element, point.GetVector());
}

// Reading, one function per item kind: the item from the element under the cursor.

ItemPtr ReadSetMeas(vekPPXMLCursor& cursor, vekString& problems)
{
    auto setMeas = std::make_unique<vekPPSetMeas>();
    setMeas->SetManual(cursor.GetFlag("manual"));
    // The place decides what may stand inside. A SetMeas within a SetMeas is allowed at TOP alone,
    // so it becomes an unknown item.
    ReadChildren(cursor, IN_SET_MEAS, *setMeas, problems);
    return setMeas;
}

ItemPtr ReadScanOnCurve(vekPPXMLCursor& cursor, vekString& problems)
{
    auto scan = std::make_unique<vekPPScanOnCurve>();
    scan->SetClosed(cursor.GetFlag("closed"));
    scan->SetAtNominals(cursor.GetFlag("atnominals"));
    double angle = 0.0;
    // Without the attribute the angle keeps its out-of-range default, which HasLead and HasLean
    // treat as unset.
    if (cursor.GetAttributeDouble("lead", angle))
        scan->SetLead(angle);
    if (cursor.GetAttributeDouble("lean", angle))
        scan->SetLean(angle);
    vekString startPos;
    if (cursor.GetAttribute("startpos", startPos))
    {
        const int code = vekPPScanOnCurve::StartPosFromText(startPos);
        // Code 0 means the text matched no name. The scan then keeps code 1, "left", and the
        // message names it.
        if (code != 0)
            scan->SetStartPos(code);
        else
        {
            vekString line;
            line.Format("ScanOnCurve startpos \"%s\" is none of left, right, midtoleft, midtoright; "
                        "the scan keeps %s\n",
                        startPos.GetString(), vekPPScanOnCurve::StartPosToText(scan->GetStartPos()).GetString());
            problems += line;
        }
    }
    ReadChildren(cursor, IN_SCAN_ON_CURVE, *scan, problems);
    return scan;
}

// The unnamed parameter is needed because each reader must fit the read pointer of ItemKind.
ItemPtr ReadFeature(vekPPXMLCursor& cursor, vekString&)
{
    auto feature = std::make_unique<vekPPFeature>();
    feature->SetVPoint(ReadVPoint(cursor));
    vekStringArray names;
    vekStringArray values;
    cursor.GetAttributes(names, values);
    // ReadItem stores name and guid on the item itself, so they are kept out of the feature's own
    // attributes.
    for (int i = 0; i < names.GetCount(); ++i)
        if (!NameIs(*names[i], "name") && !NameIs(*names[i], "guid"))
            feature->SetAttribute(*names[i], *values[i]);
    // X to K are child elements. If they were not skipped, the caller's walk would take them for
    // items and keep them as unknown ones.
    cursor.SkipChildren();
    return feature;
}

ItemPtr ReadScanOnCircle(vekPPXMLCursor& cursor, vekString&)
{
    auto scan = std::make_unique<vekPPScanOnCircle>();
    // An angle the writer would leave out (its default) stays the default exactly.
    double degrees = 0.0;
    // Reading "360" leaves the default delta object untouched instead of replacing it with one
    // that went through another conversion.
    if (cursor.GetAttributeDouble("delta", degrees) && !SameAngle(scan->GetDelta(), degrees))
        scan->SetDelta(vekAngle(0, degrees));
    if (cursor.GetAttributeDouble("sfa", degrees) && !SameAngle(scan->GetSfa(), degrees))
        scan->SetSfa(vekAngle(0, degrees));
    if (cursor.GetAttributeDouble("stepw", degrees) && !SameAngle(scan->GetStepW(), degrees))
        scan->SetStepW(vekAngle(0, degrees));
    vekCoordinate origin;
    vekCoordinate startPos;
    vekVector normal;
    ReadCoordinateChild(cursor, "Origin", origin);
    ReadCoordinateChild(cursor, "StartPos", startPos);
    ReadVectorChild(cursor, "Normal", normal);
    // These replace the class defaults even when a child is missing: without StartPos the scan
    // gets 0, 0, 0, not 1, 0, 0, and without Normal it gets the zero vector.
    scan->SetOrigin(origin);
    scan->SetStartPos(startPos);
    scan->SetNormal(normal);
    cursor.SkipChildren();
    return scan;
}

ItemPtr ReadScanParam(vekPPXMLCursor& cursor, vekString&)
{
    // A zero (-0 too) is the unset default, which the writer leaves out.
    auto scan = std::make_unique<vekPPScanParam>();
    double value = 0.0;
    if (cursor.GetAttributeDouble("width", value) && value != 0.0)
        scan->SetWidth(value);
    if (cursor.GetAttributeDouble("height", value) && value != 0.0)
        scan->SetHeight(value);
    if (cursor.GetAttributeDouble("stepover", value) && value != 0.0)
        scan->SetStepOver(value);
    if (cursor.GetAttributeDouble("maxdist", value) && value != 0.0)
        scan->SetMaxDist(value);
    cursor.SkipChildren();
    return scan;
}

// A kind with nothing of its own to read.
template <class Kind>
ItemPtr ReadPlain(vekPPXMLCursor&, vekString&)
{
    return std::make_unique<Kind>();
}

ItemPtr ReadGoTo(vekPPXMLCursor& cursor, vekString&)
{
    auto goTo = std::make_unique<vekPPGoTo>();
    vekCoordinate point;
    cursor.ReadCoordinate(point);
    goTo->SetPoint(point);
    double r = 0.0;
    // R is optional. SetR is called just when a number was read, and WriteGoTo writes R just when
    // HasR is true.
    if (cursor.ReadDouble("R", r))
        goTo->SetR(r);
    cursor.SkipChildren();
    return goTo;
}

ItemPtr ReadPtMeas(vekPPXMLCursor& cursor, vekString&)
{
    auto ptMeas = std::make_unique<vekPPPtMeas>();
    ptMeas->SetManual(cursor.GetFlag("manual"));
    ptMeas->SetVPoint(ReadVPoint(cursor));
    cursor.SkipChildren();
    return ptMeas;
}

ItemPtr ReadPtSurf(vekPPXMLCursor& cursor, vekString&)
{
    auto ptSurf = std::make_unique<vekPPPtSurf>();
    vekCoordinate point;
    vekVector normal;
    vekVector s;
    cursor.ReadCoordinate(point);
    // The normal has to be read before S is examined, since the checks below measure S against it.
    vekProbePathIO::ReadUnitVector(cursor, "", normal);
    vekProbePathIO::ReadUnitVector(cursor, "S", s);
    ptSurf->SetPoint(point);
    ptSurf->SetNormal(normal);
    // An S vector already at right angles to the normal is kept as read, so that a
    // written path reads back to the same numbers.
    const bool keep = s.GetLength() > 0.5 && s.IsOrthogonal(normal);
    // S is first turned to a right angle with the normal. If that fails, as the false result
    // tells, the second axis derived from the normal alone takes its place.
    if (!keep && !s.MakeOrthogonalTo(normal))
    {
        vekVector first;
        normal.GetOrthogonalAxes(first, s);
    }
    ptSurf->SetSVector(s);
    cursor.SkipChildren();
    return ptSurf;
}

ItemPtr ReadPtTols(vekPPXMLCursor& cursor, vekString&)
{
    auto tols = std::make_unique<vekPPPtTols>();
    // An element that is present marks its tolerance as set even at the default: U with 2 makes
    // HasUpper true, so it is written back and takes part in Merge.
    double value = 0.0;
    if (cursor.ReadDouble("O", value))
        tols->SetSurfaceOffset(value);
    if (cursor.ReadDouble("U", value))
        tols->SetUpper(value);
    if (cursor.ReadDouble("L", value))
        tols->SetLower(value);
    if (cursor.ReadDouble("W", value))
        tols->SetWeighting(value);
    cursor.SkipChildren();
    return tols;
}

ItemPtr ReadSelectCsy(vekPPXMLCursor& cursor, vekString&)
{
    auto select = std::make_unique<vekPPSelectCsy>();
    select->SetMachine(cursor.GetFlag("machine"));
    return select;
}

// A coordinate-system kind: its origin and axes.
template <class Kind>
ItemPtr ReadCoordSysItem(vekPPXMLCursor& cursor, vekString&)
{
    auto system = std::make_unique<Kind>();
    // Kind must derive from vekPPCoordSys for this call to compile.
    ReadCoordSys(cursor, *system);
    cursor.SkipChildren();
    return system;
}

ItemPtr ReadPPAlignment(vekPPXMLCursor& cursor, vekString&)
{
    auto alignment = std::make_unique<vekPPPPAlignment>();
    alignment->SetIncremental(cursor.GetFlag("incremental"));
    ReadCoordSys(cursor, *alignment);
    cursor.SkipChildren();
    return alignment;
}

ItemPtr ReadAlignTool(vekPPXMLCursor& cursor, vekString&)
{
    auto align = std::make_unique<vekPPAlignTool>();
    align->SetRetainXYZ(cursor.GetFlag("retainxyz"));
    vekVector axis;
    vekPPXMLCursor child(cursor);
    // An axis without its element is not set at all, unlike with ReadVectorChild, which would give
    // zeros. The writer asks HasPrimaryAxis and HasSecondaryAxis before writing either.
    if (cursor.FindChild("PrimaryAxis", child))
    {
        vekProbePathIO::ReadUnitVector(child, "", axis);
        align->SetPrimaryAxis(axis);
    }
    if (cursor.FindChild("SecondaryAxis", child))
    {
        vekProbePathIO::ReadUnitVector(child, "", axis);
        align->SetSecondaryAxis(axis);
    }
    cursor.SkipChildren();
    return align;
}

ItemPtr ReadPopAlignment(vekPPXMLCursor& cursor, vekString&)
{
    auto pop = std::make_unique<vekPPPopAlignment>();
    pop->SetPopAll(cursor.GetFlag("popall"));
    return pop;
}

// The four distances of the tool properties, as attribute names.
struct ToolDistance
{
    const char* name;
    // Member pointers let one loop read and one loop write the distances, without a branch per
    // name.
    void (vekPPToolProperties::*set)(double);
    double (vekPPToolProperties::*get)() const;
};
// Shared by ReadToolProperties and WriteToolProperties, so a row added here is both read and
// written.
const ToolDistance s_toolDistances[] = {
    {"approach", &vekPPToolProperties::SetApproach, &vekPPToolProperties::GetApproach},
    {"retract", &vekPPToolProperties::SetRetract, &vekPPToolProperties::GetRetract},
    {"search", &vekPPToolProperties::SetSearch, &vekPPToolProperties::GetSearch},
    {"diameter", &vekPPToolProperties::SetDiameter, &vekPPToolProperties::GetDiameter}};

ItemPtr ReadToolProperties(vekPPXMLCursor& cursor, vekString& problems)
{
    // A negative value means "not set" and is never written; one read is reported and
    // left unset.
    auto tool = std::make_unique<vekPPToolProperties>();
    for (const ToolDistance& entry : s_toolDistances)
    {
        double value = 0.0;
        if (!cursor.GetAttributeDouble(entry.name, value))
            continue;
        // Zero counts as a distance: retract "0" is stored, while approach "-3" adds a message and
        // approach stays at -1.
        if (value >= 0.0)
            ((*tool).*entry.set)(value);
        else
        {
            vekString line;
            line.Format("ToolProperties %s %s is not a distance; it is left unset\n", entry.name,
                        Number(value).GetString());
            problems += line;
        }
    }
    return tool;
}

// Writing, one function per item kind: the attributes and children of the iterator's
// current item on its element.

void WriteSetMeas(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPSetMeas* setMeas = iterator.GetSetMeas();
    SetFlag(element, "manual", setMeas->IsManual());
    // A second iterator covers the group's own items, so the caller's iterator stays on the group
    // and can go on to its next sibling.
    vekProbePathIT children(iterator, setMeas);
    WriteItemList(element, children);
}

void WriteScanOnCurve(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPScanOnCurve* scan = iterator.GetScanOnCurve();
    SetFlag(element, "closed", scan->IsClosed());
    SetFlag(element, "atnominals", scan->IsAtNominals());
    // An unset lead or lean gets no attribute, and the reader then leaves the default in place.
    if (scan->HasLead())
        SetNumber(element, "lead", scan->GetLead());
    if (scan->HasLean())
        SetNumber(element, "lean", scan->GetLean());
    const vekString startPos = vekPPScanOnCurve::StartPosToText(scan->GetStartPos());
    // A code outside 1 to 4 has no name and is left out; reading the element back gives the
    // default, "left".
    if (!startPos.IsEmpty())
        element.SetAttribute("startpos", startPos);
    vekProbePathIT children(iterator, scan);
    WriteItemList(element, children);
}

void WriteFeature(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPFeature* feature = iterator.GetFeature();
    // The feature's own attributes come first; WriteItemList adds name and guid once this function
    // returns.
    for (int i = 0; i < feature->GetAttributeCount(); ++i)
        element.SetAttribute(feature->GetAttributeName(i), feature->GetAttributeValue(i));
    AddVPoint(element, feature->GetVPoint());
}

void WriteScanOnCircle(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPScanOnCircle* circle = iterator.GetScanOnCircle();
    // The numbers 360, 180 and 15 must equal the defaults in vekPPScanOnCircle, because an angle
    // left out here comes back as that default.
    if (!SameAngle(circle->GetDelta(), 360.0))
        SetNumber(element, "delta", circle->GetDelta().GetDegrees());
    if (!SameAngle(circle->GetSfa(), 180.0))
        SetNumber(element, "sfa", circle->GetSfa().GetDegrees());
    if (!SameAngle(circle->GetStepW(), 15.0))
        SetNumber(element, "stepw", circle->GetStepW().GetDegrees());
    AddCoordinateElement(element, "Origin", circle->GetOrigin());
    AddCoordinateElement(element, "StartPos", circle->GetStartPos());
    AddVectorElement(element, "Normal", circle->GetNormal());
}

void WriteScanParam(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPScanParam* param = iterator.GetScanParam();
    // The two arrays run in step, so their order must match. A width of 5 with the rest 0 writes
    // the width attribute alone.
    const double values[] = {param->GetWidth(), param->GetHeight(), param->GetStepOver(), param->GetMaxDist()};
    const char* const names[] = {"width", "height", "stepover", "maxdist"};
    for (int i = 0; i < 4; ++i)
        if (values[i] != 0.0)
            SetNumber(element, names[i], values[i]);
}

// A kind with nothing of its own to write.
void WritePlain(vekXMLElement&, vekProbePathIT&) {}

void WriteGoTo(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPGoTo* goTo = iterator.GetGoTo();
    AddCoordinate(element, goTo->GetPoint());
    if (goTo->HasR())
        AddValue(element, "R", goTo->GetR());
}

void WritePtMeas(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPPtMeas* ptMeas = iterator.GetPtMeas();
    SetFlag(element, "manual", ptMeas->IsManual());
    AddVPoint(element, ptMeas->GetVPoint());
}

void WritePtSurf(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPPtSurf* ptSurf = iterator.GetPtSurf();
    AddCoordinate(element, ptSurf->GetPoint());
    AddVector(element, ptSurf->GetNormal());
    // The prefix keeps these elements apart from the normal's I, J and K under the same parent.
    AddVector(element, ptSurf->GetSVector(), "S");
}

void WritePtTols(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPPtTols* tols = iterator.GetPtTols();
    // The flag decides, not the value: an offset of 0 that was set is written, so that the set
    // state survives a round trip.
    if (tols->HasSurfaceOffset())
        AddValue(element, "O", tols->GetSurfaceOffset());
    if (tols->HasUpper())
        AddValue(element, "U", tols->GetUpper());
    if (tols->HasLower())
        AddValue(element, "L", tols->GetLower());
    if (tols->HasWeighting())
        AddValue(element, "W", tols->GetWeighting());
}

void WriteSelectCsy(vekXMLElement& element, vekProbePathIT& iterator)
{
    SetFlag(element, "machine", iterator.GetSelectCsy()->IsMachine());
}

void WritePPAlignment(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPPPAlignment* alignment = iterator.GetPPAlignment();
    SetFlag(element, "incremental", alignment->IsIncremental());
    AddCoordSys(element, *alignment);
}

void WriteCreateCsy(vekXMLElement& element, vekProbePathIT& iterator)
{
    AddCoordSys(element, *iterator.GetCreateCsy());
}

void WriteAlignPart(vekXMLElement& element, vekProbePathIT& iterator)
{
    AddCoordSys(element, *iterator.GetAlignPart());
}

void WriteAlignTool(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPAlignTool* align = iterator.GetAlignTool();
    if (align->HasPrimaryAxis())
        AddVectorElement(element, "PrimaryAxis", align->GetPrimaryAxis());
    if (align->HasSecondaryAxis())
        AddVectorElement(element, "SecondaryAxis", align->GetSecondaryAxis());
    SetFlag(element, "retainxyz", align->IsRetainXYZ());
}

void WritePopAlignment(vekXMLElement& element, vekProbePathIT& iterator)
{
    SetFlag(element, "popall", iterator.GetPopAlignment()->IsPopAll());
}

void WriteToolProperties(vekXMLElement& element, vekProbePathIT& iterator)
{
    const vekPPToolProperties* tool = iterator.GetToolProperties();
    for (const ToolDistance& entry : s_toolDistances)
    {
        const double value = (tool->*entry.get)();
        // Leaves out the unset value of -1 but writes 0, matching the test in ReadToolProperties.
        if (value >= 0.0)
            SetNumber(element, entry.name, value);
    }
}

// One row per item kind: its element name, where it may stand, how it is read and written.
// An element of no kind, or of a kind where it may not stand, is kept as an unknown item.
struct ItemKind
{
    const char* name;
    // A mask of Place bits; ReadItem looks at the kind only where the current place is among them.
    unsigned places;
    // Must return an item and never null, because ReadItem sets the name and guid on it without a
    // check.
    ItemPtr (*read)(vekPPXMLCursor& cursor, vekString& problems);
    void (*write)(vekXMLElement& element, vekProbePathIT& iterator);
};

// To add a kind, add its row with a reader and a writer. WriteItemList finds the row by the class
// name less its "vekPP" prefix, so the name here has to agree with it, or the item's own content
// is not written.
const ItemKind s_kinds[] = {
    {"SetMeas", TOP, ReadSetMeas, WriteSetMeas},
    {"ScanOnCurve", TOP, ReadScanOnCurve, WriteScanOnCurve},
    {"Feature", TOP, ReadFeature, WriteFeature},
    {"ScanOnCircle", TOP, ReadScanOnCircle, WriteScanOnCircle},
    {"ScanParam", TOP | IN_SCAN_ON_CURVE, ReadScanParam, WriteScanParam},
    {"ChangeTool", TOP, ReadPlain<vekPPChangeTool>, WritePlain},
    {"SetTool", TOP, ReadPlain<vekPPSetTool>, WritePlain},
    {"DeleteCsy", TOP, ReadPlain<vekPPDeleteCsy>, WritePlain},
    {"GoTo", TOP | IN_SET_MEAS, ReadGoTo, WriteGoTo},
    {"PtMeas", TOP | INSIDE_BOTH, ReadPtMeas, WritePtMeas},
    {"PtSurf", TOP | IN_SCAN_ON_CURVE, ReadPtSurf, WritePtSurf},
    {"PtTols", TOP | IN_SET_MEAS, ReadPtTols, WritePtTols},
    {"SelectCsy", TOP, ReadSelectCsy, WriteSelectCsy},
    {"CreateCsy", TOP, ReadCoordSysItem<vekPPCreateCsy>, WriteCreateCsy},
    {"AlignPart", TOP, ReadCoordSysItem<vekPPAlignPart>, WriteAlignPart},
    {"PPAlignment", TOP, ReadPPAlignment, WritePPAlignment},
    {"AlignTool", TOP | INSIDE_BOTH, ReadAlignTool, WriteAlignTool},
    {"PopAlignment", TOP, ReadPopAlignment, WritePopAlignment},
    {"ToolProperties", TOP, ReadToolProperties, WriteToolProperties},
};

const ItemKind* FindKind(const vekString& elementName)
{
    for (const ItemKind& kind : s_kinds)
        if (NameIs(elementName, kind.name))
            return &kind;
    return nullptr;
}

// Whether the element name is one of the item kinds (or the path itself).
bool IsKnownElement(const vekString& name)
{
    return NameIs(name, "ProbePath") || FindKind(name) != nullptr;
}

ItemPtr ReadItem(vekPPXMLCursor& cursor, Place place, vekString& problems)
{
    const vekString elementName = cursor.GetElementName();
    const ItemKind* kind = FindKind(elementName);
    ItemPtr item;
    // A known kind in the wrong place falls through to the unknown branch: GoTo has 1 | 2 = 3, and
    // 3 & 4 is 0 inside a ScanOnCurve.
    if (kind != nullptr && (kind->places & place) != 0)
        item = kind->read(cursor, problems);
    else if (!vekXMLElement::IsValidName(elementName))
    {
        // The reader takes names that the writer cannot write (a ligature such as "ij", say):
        // such an element is reported rather than kept and then lost at the next save.
        vekString line;
        line.Format("Element %s is not a name that can be written back: it is left out\n",
                    static_cast<const char*>(elementName));
        problems += line;
        // The whole subtree goes with the element; its children do not move up into the
        // surrounding list.
        cursor.SkipChildren();
        return nullptr;
    }
    else
    {
        auto unknown = std::make_unique<vekPPUnknown>();
        unknown->SetElementName(elementName);
        // What lies below an unknown element is not kept, only the element's name and its name and
        // guid attributes.
        cursor.SkipChildren();
        item = std::move(unknown);
    }
    // Every item keeps its name and guid, those inside a ScanOnCurve too, so that what is
    // written reads back whole.
    vekString name;
    vekString guid;
    // An absent attribute gives an empty string, which WriteItemList in turn leaves out.
    cursor.GetAttribute("name", name);
    cursor.GetAttribute("guid", guid);
    item->SetName(name);
    item->SetGuid(guid);
    return item;
}

void WriteItemList(vekXMLElement& parent, vekProbePathIT& iterator)
{
    while (iterator.Next())
    {
        const vekPPClassRecord* kind = iterator.GetItemClass();
        vekString elementName(kind->GetName());
        // An unknown item is written under the name it was read with. For the others the five
        // letters of "vekPP" are cut off, so "vekPPGoTo" becomes "GoTo".
        if (iterator.IsUnknown())
            elementName = iterator.GetUnknown()->GetElementName();
        else if (elementName.Find("vekPP") == 0)
            elementName = static_cast<const char*>(elementName) + 5;
        else
            continue; // a plain list or a path held inside a list
        // Tested before the plain coordinate-system class, so that an alignment is never dropped
        // by that check. A bare vekPPCoordSys has no row in s_kinds and is not written.
        if (iterator.IsPPAlignment())
            elementName = "PPAlignment";
        else if (!iterator.IsUnknown() && iterator.GetItemClass() == &vekPPCoordSys::s_classRecord)
            continue;
        vekXMLElement element(elementName, parent.GetDocumentHandle());
        if (element.GetNode() == nullptr)
            continue; // not a valid XML name
        // An unknown item has no writer and gets the fixed text. A kind without a row still gets
        // its element, with at most name and guid on it.
        if (iterator.IsUnknown())
            element.SetText(s_unknownText);
        else if (const ItemKind* written = FindKind(elementName))
            written->write(element, iterator);
        // Name and guid are handled here for each kind alike, which is why the write functions
        // don't set them.
        const vekProbePathItem* item = iterator.GetItem();
        if (!item->GetName().IsEmpty())
            element.SetAttribute("name", item->GetName());
        if (!item->GetGuid().IsEmpty())
            element.SetAttribute("guid", item->GetGuid());
        parent.AddChild(element);
    }
}
} // namespace

void vekProbePathIO::ReadUnitVector(const vekPPXMLCursor& cursor, const char* prefix, vekVector& vector)
{
    if (!cursor.ReadPrefixedVector(prefix, vector))
    {
        vector.Set(0.0, 0.0, 0.0);
        return;
    }
    // A vector already of length 1 within 1e-9 is left alone, so written numbers read back
    // unchanged. Otherwise it is scaled: 3, 0, 4 has length 5 and becomes 0.6, 0, 0.8.
    if (std::fabs(vector.GetLength() - 1.0) > 1e-9)
        vector.Normalise();
}

// The caller takes ownership of both the result and the path. The path is null when loading or
// validation fails, but it can be filled even with status XMLError, so the status alone does not
// tell whether there are items.
vekProbePathResult* vekProbePathIO::Read(const char* fileName, const char* schemaFileName, vekProbePath*& path)
{
    path = nullptr;
    int status = vekProbePathResult::NoError;
    vekString problems;
    vekXMLDoc document;
    const bool noSchema = schemaFileName == nullptr || *schemaFileName == 0;
    // The order matters: the root is looked at only after a successful load, and validation runs
    // last and only when a schema name is given.
    if (document.Load(fileName, nullptr, false) && document.GetRootElement() != nullptr &&
        (noSchema || document.Validate(schemaFileName)))
    {
        vekPPXMLCursor cursor(*document.GetRootElement());
        path = ReadItems(cursor, problems);
    }
    else
        status = vekProbePathResult::XMLError;
    auto result = std::make_unique<vekProbePathResult>(status, "ProbePath", "");
    if (!problems.IsEmpty())
    {
        // Any message, even about a single attribute, turns the status into XMLError, while the
        // path read so far is still handed over.
        result->SetStatus(vekProbePathResult::XMLError);
        result->SetErrors(problems);
    }
    return result.release();
}

vekProbePath* vekProbePathIO::ReadItems(const vekPPXMLCursor& start, vekString& problems)
{
    vekPPXMLCursor cursor(start);
    // Keeps the walk within the start element, so its siblings are never reached.
    cursor.MakeRoot();
    std::unique_ptr<vekProbePath> path;
    // The body runs before the first Next because the start element itself may be the ProbePath or
    // an item.
    do
    {
        const vekString elementName = cursor.GetElementName();
        if (NameIs(elementName, "ProbePath"))
        {
            vekString name;
            vekString guid;
            cursor.GetAttribute("name", name);
            cursor.GetAttribute("guid", guid);
            // The first ProbePath supplies the name and guid; those of later ones are read but
            // dropped.
            if (path == nullptr)
            {
                path = std::make_unique<vekProbePath>();
                path->SetName(name);
                path->SetGuid(guid);
            }
            else
            {
                vekString line;
                line.Format("A ProbePath element inside the path: its items join the path\n");
                problems += line;
            }
            // In a do-while loop this jumps to the Next call, which goes down into the children
            // because no skip was asked for.
            continue;
        }
        if (path == nullptr)
        {
            // Outside any path: an element that is no item kind is only a container (its
            // children are walked); an item starts a path of its own so that it is kept.
            vekString line;
            line.Format("Element %s lies outside a ProbePath element\n", static_cast<const char*>(elementName));
            problems += line;
            if (!IsKnownElement(elementName))
                continue;
            path = std::make_unique<vekProbePath>();
        }
        // The reader marks the subtrees it has consumed, so the Next below goes on behind them.
        if (ItemPtr item = ReadItem(cursor, TOP, problems))
            path->Add(std::move(item));
    } while (cursor.Next());
    // Null when neither a ProbePath nor an item kind was met. The elements passed on the way were
    // then reported, so Read gives XMLError.
    return path.release();
}

vekXMLDoc* vekProbePathIO::Write(const vekProbePath& path)
{
    auto document = std::make_unique<vekXMLDoc>("ProbePath");
    vekXMLElement* root = document->GetRootElement();
    // Without a root there is nothing to fill, and the caller gets the document as it was
    // constructed.
    if (root == nullptr)
        return document.release();
    if (!path.GetName().IsEmpty())
        root->SetAttribute("name", path.GetName());
    if (!path.GetGuid().IsEmpty())
        root->SetAttribute("guid", path.GetGuid());
    // The path's own name and guid are set above because the iterator delivers the items in the
    // path, not the path itself.
    vekProbePathIT iterator(&path);
    WriteItemList(*root, iterator);
    return document.release();
}

// Lets other code write items below an element of its own. The iterator is advanced until it has
// no more items, so the caller can't reuse it as it was.
void vekProbePathIO::WriteItems(vekXMLElement& parent, vekProbePathIT& iterator)
{
    WriteItemList(parent, iterator);
}
