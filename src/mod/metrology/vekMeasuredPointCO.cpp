/*
 * Keeps an owned list of probe touches and fills it from another list, from points with direction
 * or from a session. These ways all end in AddCopy, so the list gets points of its own, while a
 * direct Append shares the caller's. The contents leave as points with direction, as child objects
 * of a session or as lines of text. CorrectSurfaceNormals works from neighbouring points, so it
 * needs the list in its final order.
 */
#include "vekMeasuredPointCO.h"

#include "vekClassInfo.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekMeasuredPoint.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <memory>

const vekClassInfo vekMeasuredPointCO::s_classInfo("vekMeasuredPointCO", &vekMeasuredPointCO::CreateDefault);

vekClassBase* vekMeasuredPointCO::CreateDefault()
{
    return new vekMeasuredPointCO();
}

const vekClassInfo* vekMeasuredPointCO::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasuredPointCO::vekMeasuredPointCO()
{
}

vekMeasuredPointCO::vekMeasuredPointCO(const vekMeasuredPointCO& other)
    : vekClassBase(other), vekCountedPointerCO<vekMeasuredPoint>()
{
    AddCopies(other);
}

vekMeasuredPointCO::vekMeasuredPointCO(const vekVPointCO& points, double tipRadius)
{
    // The touch stays on the given point, unlike in AddFromVPoints. For point (0, 0, 0), vector
    // (0, 0, 1) and radius 2, touch and approach have Z 0 and 2 here, but 2 and 4 there.
    for (int i = 0; i < points.GetCount(); ++i)
        AddCopy(vekMeasuredPoint(points.Get(i).GetPoint(), points.Get(i).GetVector(), tipRadius, 0.0));
}

vekMeasuredPointCO& vekMeasuredPointCO::operator=(const vekMeasuredPointCO& other)
{
    if (this != &other)
        SetFrom(other);
    return *this;
}

vekMeasuredPointCO::~vekMeasuredPointCO() = default;

void vekMeasuredPointCO::Save(vekSessionSaver& saver) const
{
    for (int i = 0; i < GetCount(); ++i)
        saver.SaveObject(GetAt(i), "");
}

void vekMeasuredPointCO::Load(vekSessionLoader& loader)
{
    for (int index = 0;; ++index)
    {
        // The loaded object is owned by this turn of the loop and deleted at its end, so the list
        // must take a copy.
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(index));
        if (!object)
            break;
        if (const auto* point = dynamic_cast<const vekMeasuredPoint*>(object.get()))
            AddCopy(*point);
    }
}

bool vekMeasuredPointCO::AddCopy(const vekMeasuredPoint& point)
{
    // The new point starts without a reference; the one taken by the list keeps it alive.
    return Append(new vekMeasuredPoint(point));
}

void vekMeasuredPointCO::AddCopies(const vekMeasuredPointCO& other)
{
    // The count is taken first: the other may be this collection.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        AddCopy(*other.GetAt(i));
}

void vekMeasuredPointCO::SetFrom(const vekMeasuredPointCO& other)
{
    // Without this test, Reset would empty the source before it is copied.
    if (&other == this)
        return;
    Reset();
    AddCopies(other);
}

bool vekMeasuredPointCO::AddFromVPoints(const vekVPointCO& points, double tipRadius, double rotaryW)
{
    for (int i = 0; i < points.GetCount(); ++i)
    {
        const vekVPoint& point = points.Get(i);
        vekCoordinate touch(point.GetPoint());
        touch.MoveAlong(point.GetVector(), tipRadius);
        // A failed append ends the loop, but the points added before it stay in the list.
        if (!AddCopy(vekMeasuredPoint(touch, point.GetVector(), tipRadius, rotaryW)))
            return false;
    }
    return true;
}

bool vekMeasuredPointCO::IsEqual(const vekMeasuredPointCO& other) const
{
    return ItemsEqual(other);
}

void vekMeasuredPointCO::GetVPoints(vekVPointCO& points) const
{
    points.Reset();
    // The attack vector runs against the surface normal, so points made by AddFromVPoints with a
    // positive radius come back with their vectors reversed.
    for (int i = 0; i < GetCount(); ++i)
        points.Add(vekVPoint(GetAt(i)->GetTouchPointConst(), GetAt(i)->GetAttackVector()));
}

void vekMeasuredPointCO::CorrectSurfaceNormals()
{
    // Starting at 1 pairs each point with its predecessor, so a list of fewer than two points is
    // left alone.
    for (int i = 1; i < GetCount(); ++i)
    {
        vekMeasuredPoint* previous = GetAt(i - 1);
        const vekMeasuredPoint* current = GetAt(i);
        vekVector step;
        if (!previous->GetTouchPointConst().GetVectorTo(current->GetTouchPointConst(), step))
            continue;
        vekVector normal = previous->GetSurfaceNormal();
        // For a step along (1, 0, 0), a normal of (0.6, 0, 0.8) is turned towards (0, 0, 1).
        // SetSurfaceNormal also resets the approach distance to the tip radius or 0.1, but leaves
        // the touch point, so later steps are unaffected.
        if (normal.MakeOrthogonalTo(step))
            previous->SetSurfaceNormal(normal);
    }
}

bool vekMeasuredPointCO::WriteTouchPoints(const char* fileName) const
{
    vekFile file(fileName, 'a');
    bool written = file.IsOpen();
    for (int i = 0; written && i < GetCount(); ++i)
    {
        const vekCoordinate& touch = GetAt(i)->GetTouchPointConst();
        written = file.Printf("%.4lf %.4lf %.4lf\r\n", touch.GetX(), touch.GetY(), touch.GetZ()) >= 0;
    }
    // Reached with success only when every line went out; a failing close then counts as a failed
    // write too.
    if (written)
        written = file.Close();
    if (!written)
    {
        vekString message;
        // A null name must not reach %s, so it is shown as empty.
        message.Format("Failed to write the touch points to \"%s\"", fileName ? fileName : "");
        vekErrorMGR::Add(message);
    }
    return written;
}

