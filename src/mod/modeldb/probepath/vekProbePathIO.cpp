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

namespace
{
const char* const s_unknownText = "Element was unknown when read";

bool NameIs(const vekString& name, const char* wanted)
{
    return name == wanted; // vekString compares ignoring case
}

// Whether the element name is one of the item kinds (or the path itself).
bool IsKnownElement(const vekString& name)
{
    static const char* const s_names[] = {"ProbePath", "SetMeas",     "ScanOnCurve", "Feature",      "ScanOnCircle",
                                          "ScanParam", "ChangeTool",  "SetTool",     "GoTo",         "PtMeas",
                                          "PtSurf",    "PtTols",      "SelectCsy",   "CreateCsy",    "DeleteCsy",
                                          "AlignTool", "AlignPart",   "PPAlignment", "PopAlignment", "ToolProperties"};
    for (const char* known : s_names)
        if (NameIs(name, known))
            return true;
    return false;
}

void ReadCoordinateChild(const vekPPXMLCursor& cursor, const char* name, vekCoordinate& out)
{
    vekPPXMLCursor child(cursor);
    out.Set(0.0, 0.0, 0.0);
    if (cursor.FindChild(name, child))
        child.ReadCoordinate(out);
}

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
    system.Set(origin, xAxis, yAxis);
}

bool SameAngle(const vekAngle& angle, double degrees)
{
    return std::fabs(angle.GetRadians() - vekAngle(0, degrees).GetRadians()) <= 1e-9;
}
} // namespace

void vekProbePathIO::ReadUnitVector(const vekPPXMLCursor& cursor, const char* prefix, vekVector& vector)
{
    if (!cursor.ReadPrefixedVector(prefix, vector))
    {
        vector.Set(0.0, 0.0, 0.0);
        return;
    }
    if (std::fabs(vector.GetLength() - 1.0) > 1e-9)
        vector.Normalise();
}

vekProbePathResult* vekProbePathIO::Read(const char* fileName, const char* schemaFileName, vekProbePath*& path)
{
    path = nullptr;
    int status = vekProbePathResult::NoError;
    vekString problems;
    vekXMLDoc document;
    const bool noSchema = schemaFileName == nullptr || *schemaFileName == 0;
    if (document.Load(fileName, nullptr, false) && document.GetRootElement() != nullptr &&
        (noSchema || document.Validate(schemaFileName)))
    {
        vekPPXMLCursor cursor(*document.GetRootElement());
        path = ReadItems(cursor, problems);
    }
    else
        status = vekProbePathResult::XMLError;
    auto* result = new vekProbePathResult(status, "ProbePath", "");
    if (!problems.IsEmpty())
    {
        result->SetStatus(vekProbePathResult::XMLError);
        result->SetErrors(problems);
    }
    return result;
}

vekProbePath* vekProbePathIO::ReadItems(const vekPPXMLCursor& start, vekString& problems)
{
    vekPPXMLCursor cursor(start);
    cursor.MakeRoot();
    vekProbePath* path = nullptr;
    do
    {
        const vekString elementName = cursor.GetElementName();
        if (NameIs(elementName, "ProbePath"))
        {
            vekString name;
            vekString guid;
            cursor.GetAttribute("name", name);
            cursor.GetAttribute("guid", guid);
            if (path == nullptr)
            {
                path = new vekProbePath();
                path->SetName(name);
                path->SetGuid(guid);
            }
            else
            {
                vekString line;
                line.Format("A ProbePath element inside the path: its items join the path\n");
                problems += line;
            }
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
            path = new vekProbePath();
        }
        path->Add(ReadItem(cursor, false, false, problems));
    } while (cursor.Next());
    return path;
}

vekProbePathItem* vekProbePathIO::ReadItem(vekPPXMLCursor& cursor, bool inSetMeas, bool inScanOnCurve,
                                          vekString& problems)
{
    const vekString elementName = cursor.GetElementName();
    const bool anywhere = !inSetMeas && !inScanOnCurve;
    auto allowed = [&](bool setMeas, bool scanOnCurve) { return anywhere || (inSetMeas && setMeas) || (inScanOnCurve && scanOnCurve); };
    vekProbePathItem* item = nullptr;
    if (anywhere && (NameIs(elementName, "SetMeas") || NameIs(elementName, "ScanOnCurve")))
    {
        const bool isSetMeas = NameIs(elementName, "SetMeas");
        vekProbePathItemList* list = nullptr;
        if (isSetMeas)
        {
            auto* setMeas = new vekPPSetMeas();
            setMeas->SetManual(cursor.GetFlag("manual"));
            list = setMeas;
        }
        else
        {
            auto* scan = new vekPPScanOnCurve();
            scan->SetClosed(cursor.GetFlag("closed"));
            scan->SetAtNominals(cursor.GetFlag("atnominals"));
            double angle = 0.0;
            if (cursor.GetAttributeDouble("lead", angle))
                scan->SetLead(angle);
            if (cursor.GetAttributeDouble("lean", angle))
                scan->SetLean(angle);
            vekString startPos;
            if (cursor.GetAttribute("startpos", startPos))
            {
                const int code = vekPPScanOnCurve::StartPosFromText(startPos);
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
            list = scan;
        }
        cursor.SkipChildren();
        vekPPXMLCursor children(cursor);
        children.MakeRoot();
        while (children.Next())
        {
            vekProbePathItem* child = ReadItem(children, isSetMeas, !isSetMeas, problems);
            list->Add(child);
        }
        item = list;
    }
    else if (anywhere && NameIs(elementName, "Feature"))
    {
        auto* feature = new vekPPFeature();
        vekCoordinate point;
        vekVector vector;
        cursor.ReadCoordinate(point);
        ReadUnitVector(cursor, "", vector);
        feature->SetVPoint(vekVPoint(point, vector));
        vekStringArray names;
        vekStringArray values;
        cursor.GetAttributes(names, values);
        for (int i = 0; i < names.GetCount(); ++i)
            if (!NameIs(*names[i], "name") && !NameIs(*names[i], "guid"))
                feature->SetAttribute(*names[i], *values[i]);
        cursor.SkipChildren();
        item = feature;
    }
    else if (anywhere && NameIs(elementName, "ScanOnCircle"))
    {
        auto* scan = new vekPPScanOnCircle();
        // An angle the writer would leave out (its default) stays the default exactly.
        double degrees = 0.0;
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
        scan->SetOrigin(origin);
        scan->SetStartPos(startPos);
        scan->SetNormal(normal);
        cursor.SkipChildren();
        item = scan;
    }
    else if (allowed(false, true) && NameIs(elementName, "ScanParam"))
    {
        // A zero (-0 too) is the unset default, which the writer leaves out.
        auto* scan = new vekPPScanParam();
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
        item = scan;
    }
    else if (anywhere && NameIs(elementName, "ChangeTool"))
        item = new vekPPChangeTool();
    else if (anywhere && NameIs(elementName, "SetTool"))
        item = new vekPPSetTool();
    else if (anywhere && NameIs(elementName, "DeleteCsy"))
        item = new vekPPDeleteCsy();
    else if (allowed(true, false) && NameIs(elementName, "GoTo"))
    {
        auto* goTo = new vekPPGoTo();
        vekCoordinate point;
        cursor.ReadCoordinate(point);
        goTo->SetPoint(point);
        double r = 0.0;
        if (cursor.ReadDouble("R", r))
            goTo->SetR(r);
        cursor.SkipChildren();
        item = goTo;
    }
    else if (allowed(true, true) && NameIs(elementName, "PtMeas"))
    {
        auto* ptMeas = new vekPPPtMeas();
        ptMeas->SetManual(cursor.GetFlag("manual"));
        vekCoordinate point;
        vekVector vector;
        cursor.ReadCoordinate(point);
        ReadUnitVector(cursor, "", vector);
        ptMeas->SetVPoint(vekVPoint(point, vector));
        cursor.SkipChildren();
        item = ptMeas;
    }
    else if (allowed(false, true) && NameIs(elementName, "PtSurf"))
    {
        auto* ptSurf = new vekPPPtSurf();
        vekCoordinate point;
        vekVector normal;
        vekVector s;
        cursor.ReadCoordinate(point);
        ReadUnitVector(cursor, "", normal);
        ReadUnitVector(cursor, "S", s);
        ptSurf->SetPoint(point);
        ptSurf->SetNormal(normal);
        // An S vector already at right angles to the normal is kept as read, so that a
        // written path reads back to the same numbers.
        const bool keep = s.GetLength() > 0.5 && s.IsOrthogonal(normal);
        if (!keep && !s.MakeOrthogonalTo(normal))
        {
            vekVector first;
            normal.GetOrthogonalAxes(first, s);
        }
        ptSurf->SetSVector(s);
        cursor.SkipChildren();
        item = ptSurf;
    }
    else if (allowed(true, false) && NameIs(elementName, "PtTols"))
    {
        auto* tols = new vekPPPtTols();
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
        item = tols;
    }
    else if (anywhere && NameIs(elementName, "SelectCsy"))
    {
        auto* select = new vekPPSelectCsy();
        select->SetMachine(cursor.GetFlag("machine"));
        item = select;
    }
    else if (anywhere && (NameIs(elementName, "CreateCsy") || NameIs(elementName, "AlignPart") ||
                          NameIs(elementName, "PPAlignment")))
    {
        vekPPCoordSys* system = nullptr;
        if (NameIs(elementName, "CreateCsy"))
            system = new vekPPCreateCsy();
        else if (NameIs(elementName, "AlignPart"))
            system = new vekPPAlignPart();
        else
        {
            auto* alignment = new vekPPPPAlignment();
            alignment->SetIncremental(cursor.GetFlag("incremental"));
            system = alignment;
        }
        ReadCoordSys(cursor, *system);
        cursor.SkipChildren();
        item = system;
    }
    else if (allowed(true, true) && NameIs(elementName, "AlignTool"))
    {
        auto* align = new vekPPAlignTool();
        align->SetRetainXYZ(cursor.GetFlag("retainxyz"));
        vekVector axis;
        vekPPXMLCursor child(cursor);
        if (cursor.FindChild("PrimaryAxis", child))
        {
            ReadUnitVector(child, "", axis);
            align->SetPrimaryAxis(axis);
        }
        if (cursor.FindChild("SecondaryAxis", child))
        {
            ReadUnitVector(child, "", axis);
            align->SetSecondaryAxis(axis);
        }
        cursor.SkipChildren();
        item = align;
    }
    else if (anywhere && NameIs(elementName, "PopAlignment"))
    {
        auto* pop = new vekPPPopAlignment();
        pop->SetPopAll(cursor.GetFlag("popall"));
        item = pop;
    }
    else if (anywhere && NameIs(elementName, "ToolProperties"))
    {
        // A negative value means "not set" and is never written; one read is reported and
        // left unset.
        auto* tool = new vekPPToolProperties();
        using Setter = void (vekPPToolProperties::*)(double);
        const struct
        {
            const char* name;
            Setter set;
        } values[] = {{"approach", &vekPPToolProperties::SetApproach},
                      {"retract", &vekPPToolProperties::SetRetract},
                      {"search", &vekPPToolProperties::SetSearch},
                      {"diameter", &vekPPToolProperties::SetDiameter}};
        for (const auto& entry : values)
        {
            double value = 0.0;
            if (!cursor.GetAttributeDouble(entry.name, value))
                continue;
            if (value >= 0.0)
                (tool->*entry.set)(value);
            else
            {
                vekString line;
                line.Format("ToolProperties %s %s is not a distance; it is left unset\n", entry.name,
                            Number(value).GetString());
                problems += line;
            }
        }
        item = tool;
    }
    else
    {
        auto* unknown = new vekPPUnknown();
        unknown->SetElementName(elementName);
        cursor.SkipChildren();
        item = unknown;
    }
    // Every item keeps its name and guid, those inside a ScanOnCurve too, so that what is
    // written reads back whole.
    vekString name;
    vekString guid;
    cursor.GetAttribute("name", name);
    cursor.GetAttribute("guid", guid);
    item->SetName(name);
    item->SetGuid(guid);
    return item;
}

vekXMLDoc* vekProbePathIO::Write(const vekProbePath& path)
{
    auto* document = new vekXMLDoc("ProbePath");
    vekXMLElement* root = document->GetRootElement();
    if (root == nullptr)
        return document;
    if (!path.GetName().IsEmpty())
        root->SetAttribute("name", path.GetName());
    if (!path.GetGuid().IsEmpty())
        root->SetAttribute("guid", path.GetGuid());
    vekProbePathIT iterator(&path);
    WriteItems(*root, iterator);
    return document;
}

void vekProbePathIO::WriteItems(vekXMLElement& parent, vekProbePathIT& iterator)
{
    while (iterator.Next())
    {
        const vekPPClassRecord* kind = iterator.GetItemClass();
        vekString elementName(kind->GetName());
        if (iterator.IsUnknown())
            elementName = iterator.GetUnknown()->GetElementName();
        else if (elementName.Find("vekPP") == 0)
            elementName = static_cast<const char*>(elementName) + 5;
        else
            continue; // a plain list or a path held inside a list
        if (iterator.IsPPAlignment())
            elementName = "PPAlignment";
        else if (!iterator.IsUnknown() && iterator.GetItemClass() == &vekPPCoordSys::s_classRecord)
            continue;
        vekXMLElement element(elementName, parent.GetDocumentHandle());
        if (element.GetNode() == nullptr)
            continue; // not a valid XML name
        if (const vekPPSetMeas* setMeas = iterator.GetSetMeas())
        {
            SetFlag(element, "manual", setMeas->IsManual());
            vekProbePathIT children(iterator, setMeas);
            WriteItems(element, children);
        }
        else if (const vekPPScanOnCurve* scan = iterator.GetScanOnCurve())
        {
            SetFlag(element, "closed", scan->IsClosed());
            SetFlag(element, "atnominals", scan->IsAtNominals());
            if (scan->HasLead())
                SetNumber(element, "lead", scan->GetLead());
            if (scan->HasLean())
                SetNumber(element, "lean", scan->GetLean());
            const vekString startPos = vekPPScanOnCurve::StartPosToText(scan->GetStartPos());
            if (!startPos.IsEmpty())
                element.SetAttribute("startpos", startPos);
            vekProbePathIT children(iterator, scan);
            WriteItems(element, children);
        }
        else if (const vekPPFeature* feature = iterator.GetFeature())
        {
            for (int i = 0; i < feature->GetAttributeCount(); ++i)
                element.SetAttribute(feature->GetAttributeName(i), feature->GetAttributeValue(i));
            AddCoordinate(element, feature->GetVPoint().GetPoint());
            AddVector(element, feature->GetVPoint().GetVector());
        }
        else if (const vekPPScanOnCircle* circle = iterator.GetScanOnCircle())
        {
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
        else if (const vekPPScanParam* param = iterator.GetScanParam())
        {
            const double values[] = {param->GetWidth(), param->GetHeight(), param->GetStepOver(), param->GetMaxDist()};
            const char* const names[] = {"width", "height", "stepover", "maxdist"};
            for (int i = 0; i < 4; ++i)
                if (values[i] != 0.0)
                    SetNumber(element, names[i], values[i]);
        }
        else if (const vekPPGoTo* goTo = iterator.GetGoTo())
        {
            AddCoordinate(element, goTo->GetPoint());
            if (goTo->HasR())
                AddValue(element, "R", goTo->GetR());
        }
        else if (const vekPPPtMeas* ptMeas = iterator.GetPtMeas())
        {
            SetFlag(element, "manual", ptMeas->IsManual());
            AddCoordinate(element, ptMeas->GetVPoint().GetPoint());
            AddVector(element, ptMeas->GetVPoint().GetVector());
        }
        else if (const vekPPPtSurf* ptSurf = iterator.GetPtSurf())
        {
            AddCoordinate(element, ptSurf->GetPoint());
            AddVector(element, ptSurf->GetNormal());
            AddVector(element, ptSurf->GetSVector(), "S");
        }
        else if (const vekPPPtTols* tols = iterator.GetPtTols())
        {
            if (tols->HasSurfaceOffset())
                AddValue(element, "O", tols->GetSurfaceOffset());
            if (tols->HasUpper())
                AddValue(element, "U", tols->GetUpper());
            if (tols->HasLower())
                AddValue(element, "L", tols->GetLower());
            if (tols->HasWeighting())
                AddValue(element, "W", tols->GetWeighting());
        }
        else if (const vekPPSelectCsy* select = iterator.GetSelectCsy())
            SetFlag(element, "machine", select->IsMachine());
        else if (const vekPPPPAlignment* alignment = iterator.GetPPAlignment())
        {
            SetFlag(element, "incremental", alignment->IsIncremental());
            AddCoordSys(element, *alignment);
        }
        else if (const vekPPCreateCsy* create = iterator.GetCreateCsy())
            AddCoordSys(element, *create);
        else if (const vekPPAlignPart* part = iterator.GetAlignPart())
            AddCoordSys(element, *part);
        else if (const vekPPAlignTool* align = iterator.GetAlignTool())
        {
            if (align->HasPrimaryAxis())
                AddVectorElement(element, "PrimaryAxis", align->GetPrimaryAxis());
            if (align->HasSecondaryAxis())
                AddVectorElement(element, "SecondaryAxis", align->GetSecondaryAxis());
            SetFlag(element, "retainxyz", align->IsRetainXYZ());
        }
        else if (const vekPPPopAlignment* pop = iterator.GetPopAlignment())
            SetFlag(element, "popall", pop->IsPopAll());
        else if (const vekPPToolProperties* tool = iterator.GetToolProperties())
        {
            const double values[] = {tool->GetApproach(), tool->GetRetract(), tool->GetSearch(), tool->GetDiameter()};
            const char* const names[] = {"approach", "retract", "search", "diameter"};
            for (int i = 0; i < 4; ++i)
                if (values[i] >= 0.0)
                    SetNumber(element, names[i], values[i]);
        }
        else if (iterator.IsUnknown())
            element.SetText(s_unknownText);
        const vekProbePathItem* item = iterator.GetItem();
        if (!item->GetName().IsEmpty())
            element.SetAttribute("name", item->GetName());
        if (!item->GetGuid().IsEmpty())
            element.SetAttribute("guid", item->GetGuid());
        parent.AddChild(element);
    }
}
