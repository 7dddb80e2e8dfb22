/*
 * Keeps an ordered list of move copies and answers questions about the path by scanning it. Every
 * way of filling the list, whether copying, appending or loading, ends in Add, and every cut goes
 * through Shrink. Searches from the end return a 1-based position so that 0 can mean nothing
 * found, while GetAt and RemoveAt take 0-based indexes. The listing writers first build the whole
 * text in memory and then pass it to AppendLines, which alone touches the file and reports
 * failures.
 */
#include "vekMoveCO.h"

#include "vekClassInfo.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMove.h"
#include "vekPorting.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekVPointCO.h"

#include <cmath>
#include <memory>

namespace {
constexpr const char* LINE_END = "\r\n";

// Appends one formatted line and its line end.
template <class... Args>
void AppendLine(vekString& text, const char* format, Args... args)
{
    // The format is applied to a line of its own and the result appended, so the text collected so
    // far is never read as a format.
    vekString line;
    line.Format(format, args...);
    text += line;
    text += LINE_END;
}
} // namespace

const vekClassInfo vekMoveCO::s_classInfo("vekMoveCO", &vekMoveCO::CreateDefault);

vekClassBase* vekMoveCO::CreateDefault()
{
    return new vekMoveCO();
}

vekMoveCO::vekMoveCO() = default;

vekMoveCO::vekMoveCO(const vekMoveCO& other) : vekClassBase(other), vekTypedPagedCO()
{
    Append(other);
}

vekMoveCO& vekMoveCO::operator=(const vekMoveCO& other)
{
    Assign(other);
    return *this;
}

vekMoveCO::~vekMoveCO() = default;

void vekMoveCO::Assign(const vekMoveCO& other)
{
    // Without this test the Reset below would empty the source before it is copied.
    if (&other == this)
        return;
    Reset();
    Append(other);
}

const vekClassInfo* vekMoveCO::GetClassInfo() const
{
    return &s_classInfo;
}

void vekMoveCO::Save(vekSessionSaver& saver) const
{
    for (int i = 0; i < GetCount(); ++i)
        saver.SaveObject(&At(i), nullptr);
}

void vekMoveCO::Load(vekSessionLoader& loader)
{
    // Reads objects until the loader returns none. Objects of another class are skipped, and each
    // loaded object is freed after its copy is stored. The list is not emptied first, so loaded
    // moves follow those already present.
    for (int i = 0;; ++i)
    {
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(i));
        if (!object)
            return;
        if (const auto* move = dynamic_cast<const vekMove*>(object.get()))
            Add(*move);
    }
}

bool vekMoveCO::Add(const vekMove& move)
{
    AppendCopy(move);
    return true;
}

bool vekMoveCO::Append(const vekMoveCO& other)
{
    // The count is taken before the loop. When a list is appended to itself it grows with each
    // Add, and a bound read anew each time would never be reached.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        if (!Add(other.At(i)))
            return false;
    return true;
}

vekMove* vekMoveCO::GetAt(int index)
{
    return GetItemAt(index);
}

const vekMove* vekMoveCO::GetAt(int index) const
{
    return GetItemAt(index);
}

bool vekMoveCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return false;
    // Moves the values down, not the objects: each place takes over the contents of its successor.
    // A pointer obtained earlier for a later index then shows a different move. The last place is
    // left as a duplicate, which the Shrink below removes.
    for (int i = index; i < count - 1; ++i)
        At(i) = At(i + 1);
    Shrink(count - 1);
    return true;
}

bool vekMoveCO::FindFirstIntermediate(vekMove& move) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (At(i).IsIntermediateMove())
        {
            move = At(i);
            return true;
        }
    }
    return false;
}

// Scans from the end and returns the index plus one. The out-move is written only on a match, so
// it keeps its value when the result is 0.
int vekMoveCO::FindLast(bool (*test)(int type), vekMove* move) const
{
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        if (test(At(i).GetType()))
        {
            if (move)
                *move = At(i);
            return i + 1;
        }
    }
    return 0;
}

int vekMoveCO::FindLastIntermediate(vekMove* move) const
{
    return FindLast(&vekMove::IsIntermediateType, move);
}

int vekMoveCO::FindLastMeasuringMove(vekMove* move) const
{
    return FindLast(&vekMove::IsMeasuringType, move);
}

bool vekMoveCO::CutAtLastMeasuringMove(int type, int)
{
    if (type != vekMove::TOUCH_TRIGGER_POINT)
        return false;
    const int position = FindLastMeasuringMove(nullptr);
    // Position minus one is the number of moves in front of the match. With five moves and the
    // last measuring one at index 3, the position is 4 and three moves remain; the measuring move
    // and the one behind it are dropped.
    Shrink(position > 0 ? position - 1 : 0);
    return true;
}

bool vekMoveCO::HasHeadMove() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).GetMoveHead())
            return true;
    return false;
}

bool vekMoveCO::HasWMove() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).GetMoveW())
            return true;
    return false;
}

bool vekMoveCO::HasMachineMove() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).GetMoveMachine())
            return true;
    return false;
}

// Tests each machine step against the original speed and keeps the smallest result, so the order
// of tighter and looser steps does not matter. With speed 50 and a step direction whose K is 0.8,
// the Z speed is 40; a limit of 20 gives 50 * 20 / 40 = 25.
double vekMoveCO::GetZLimitedSpeed(double speed, double zLimit, const vekCoordinate& from) const
{
    double result = speed;
    vekCoordinate previous(from);
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMove& move = At(i);
        // Moves without a machine move are skipped before the previous position is updated, so the
        // next step starts where the machine really stands.
        if (!move.GetMoveMachine())
            continue;
        vekVector direction;
        // Where no direction can be formed, a zero vector gives a Z speed of 0, and the step does
        // not lower the speed for a limit of zero or more.
        if (!previous.GetVectorTo(move.GetPosition(), direction))
            direction.Set(0.0, 0.0, 0.0);
        const double zSpeed = std::fabs(direction.GetK() * speed);
        if (zLimit < zSpeed)
            result = std::min(result, speed * zLimit / zSpeed);
        previous = move.GetPosition();
    }
    return result;
}

void vekMoveCO::AddMeasuringTargets(vekVPointCO& collection) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).IsMeasuringMove())
            collection.Add(At(i).GetTarget());
}

void vekMoveCO::AddMeasuringData(vekMeasuredDataCO& collection) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMove& move = At(i);
        if (!move.IsMeasuringMove())
            continue;
        // Position and direction come from the move itself, so measured point and nominal both
        // describe the planned target, not a probing result.
        vekMeasSurfPt800 item;
        item.SetMeasuredPoint(vekMeasuredPoint(move.GetPosition(), move.GetVector(), 1.0, 0.0));
        item.SetNominal(move.GetTarget());
        collection.AddClone(item);
    }
}

bool vekMoveCO::AppendLines(const char* path, const vekString& text)
{
    vekFile file(path, 'a');
    // An empty text skips the write, yet the file is still opened and closed. Close is part of the
    // test, so a failure that shows only there is also reported.
    if (!file.IsWritable() || (!text.IsEmpty() && !file.WriteString(text.GetString(), true)) || !file.Close())
    {
        vekErrorMGR::Add((vekString("The move listing could not be written to ") + (path ? path : "")).GetString());
        return false;
    }
    return true;
}

bool vekMoveCO::WriteMachineToolList(const char* path) const
{
    // The machine's name: any length and content is taken as one quoted word.
    vekString tool = GetEnvironment("CMM");
    if (tool.IsEmpty())
        tool = "CMM";
    vekString text;
    text += "QUIT";
    text += LINE_END;
    text += "MOVE MACHINETOOL \"";
    text += tool;
    text += "\"";
    text += LINE_END;
    text += "HOME";
    text += LINE_END;
    // Coordinates are written as differences from the preceding move, whatever its kind. Heights
    // of 10 and then 12.5 make the second line show Z 2.5000.
    vekCoordinate previous;
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMove& move = At(i);
        const vekCoordinate& p = move.GetPosition();
        // 7 covers the bits 1, 2 and 4, the three intermediate kinds. These get feed 100, all
        // other kinds 7.
        const double feed = (move.GetType() & 7) != 0 ? 100.0 : 7.0;
        AppendLine(text, "  X %10.4lf Y %10.4lf Z %10.4lf A %5.2lf B %5.2lf F %6.2lf", p.GetX() - previous.GetX(),
                             p.GetY() - previous.GetY(), p.GetZ() - previous.GetZ(), 0.0, 0.0, feed);
        previous = p;
    }
    text += "X     0.0000 Y     0.0000 Z    125.0000 A  0.00 B  0.00 F 100.00";
    text += LINE_END;
    return AppendLines(path, text);
}

bool vekMoveCO::WriteMeasurementList(const char* path, double tipRadius) const
{
    vekString text;
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMove& move = At(i);
        if (!move.IsMeasuringMove())
            continue;
        // Counts measuring moves only, so the N numbers run from 1 without gaps even when other
        // moves lie between. The G800 and G801 lines of one point share a number.
        ++n;
        vekVPoint centre(move.GetTarget());
        // Slides a copy, because the G801 line below still needs the position as stored in the
        // move.
        centre.Slide(-tipRadius);
        const vekCoordinate& c = centre.GetPoint();
        const vekVector& v = move.GetVector();
        AppendLine(text, "G800 N%d X%.3lf Y%.3lf Z%.3lf I%.5lf J%.5lf K%.5lf O%.3lf", n, c.GetX(), c.GetY(),
                             c.GetZ(), v.GetI(), v.GetJ(), v.GetK(), 0.0);
        const vekCoordinate& p = move.GetPosition();
        AppendLine(text, "G801 N%d X%.3lf Y%.3lf Z%.3lf R%.3lf", n, p.GetX(), p.GetY(), p.GetZ(), tipRadius);
    }
    return AppendLines(path, text);
}

bool vekMoveCO::WriteIppList(const char* path) const
{
    vekString text;
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekMove& move = At(i);
        const vekCoordinate& p = move.GetPosition();
        if (move.IsMeasuringMove())
        {
            const vekVector& v = move.GetVector();
            AppendLine(text, "PtMeas(X(%.3lf) Y(%.3lf) Z(%.3lf) IJK(%.5lf %.5lf %.5lf))", p.GetX(), p.GetY(),
                                 p.GetZ(), v.GetI(), v.GetJ(), v.GetK());
        }
        else
            AppendLine(text, "Goto(X(%.3lf) Y(%.3lf) Z(%.3lf))", p.GetX(), p.GetY(), p.GetZ());
    }
    return AppendLines(path, text);
}

// Stops negative counts before they reach the base class.
void vekMoveCO::Shrink(int n)
{
    if (n >= 0)
        vekTypedPagedCO::Shrink(n);
}
