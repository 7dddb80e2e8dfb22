/*
 * Keeps a growing array of points and treats it as a polyline: it measures, writes, offsets, walks
 * and resamples it. Storage is owned through m_elements, with m_count points in use out of
 * m_capacity, and Add calls Grow when it is full. GetNextPoint keeps its place in m_walkIndex and
 * m_walkPosition between calls, so a walk has to begin with a restart. OffsetCurve and Resample
 * append to their output without emptying it, and read from a copy when the output is this array.
 */
#include "vekPointArray.h"

#include "vekFile.h"
#include "vekString.h"
#include "vekVector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FIRST_CAPACITY = 64;
// The starting corners of GetBounds.
constexpr double BOUNDS_START = 200000.0;
// Steps of GetNextPoint this close to the distance left to a vertex stop short of it.
constexpr double STEP_TOLERANCE = 1e-8;
// Arc length left within this of the step counts as reaching the end of a resampling.
constexpr double RESAMPLE_TOLERANCE = 0.01;

// from moved towards to by d, for d up to their distance (length > 0).
void MoveTowards(vekCoordinate& from, const vekCoordinate& to, double length, double d)
{
    const double f = d / length;
    from.Set(from.GetX() + (to.GetX() - from.GetX()) * f, from.GetY() + (to.GetY() - from.GetY()) * f,
             from.GetZ() + (to.GetZ() - from.GetZ()) * f);
}

} // namespace

vekPointArray::vekPointArray() = default;

vekPointArray::vekPointArray(int capacity)
{
    // A capacity of 0 or less allocates nothing; the first Add then makes room.
    if (capacity > 0)
    {
        m_elements = new vekCoordinate[capacity];
        m_capacity = capacity;
    }
}

// Capacity equals the count of the source, so the first Add to a copy of 5 points grows it to 10.
vekPointArray::vekPointArray(const vekPointArray& other) : vekPointArray(other.m_count)
{
    std::copy(other.m_elements, other.m_elements + other.m_count, m_elements);
    m_count = other.m_count;
}

vekPointArray& vekPointArray::operator=(const vekPointArray& other)
{
    Copy(other);
    return *this;
}

vekPointArray::~vekPointArray()
{
    delete[] m_elements;
}

void vekPointArray::Copy(const vekPointArray& other)
{
    // Assigning an array to itself must stop here, or the points would be removed before the loop
    // reads them.
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.m_count; ++i)
        Add(other.m_elements[i]);
}

void vekPointArray::Add(const vekCoordinate& point)
{
    if (m_count == m_capacity)
    {
        // The point may lie in the storage that Grow frees.
        const vekCoordinate copy(point);
        Grow();
        m_elements[m_count++] = copy;
        return;
    }
    m_elements[m_count++] = point;
}

void vekPointArray::Grow()
{
    // Doubling keeps the number of copies low: 64, 128, 256. Pointers and references to points
    // held from before are invalid afterwards.
    const int capacity = m_capacity == 0 ? FIRST_CAPACITY : m_capacity * 2;
    vekCoordinate* elements = new vekCoordinate[capacity];
    std::copy(m_elements, m_elements + m_count, elements);
    delete[] m_elements;
    m_elements = elements;
    m_capacity = capacity;
}

double vekPointArray::GetLength(bool closed) const
{
    if (m_count < 2)
        return 0.0;
    double length = 0.0;
    for (int i = 1; i < m_count; ++i)
        length += m_elements[i - 1].Distance(m_elements[i]);
    // The closing edge is added even for two points: 3 apart, they measure 3 open and 6 closed.
    if (closed)
        length += m_elements[m_count - 1].Distance(m_elements[0]);
    return length;
}

bool vekPointArray::GetCentroid(vekCoordinate& centroid) const
{
    if (m_count < 1)
        return false;
    // The plain mean of the points, not weighted by segment length, so densely spaced stretches
    // pull it towards them.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (int i = 0; i < m_count; ++i)
    {
        x += m_elements[i].GetX();
        y += m_elements[i].GetY();
        z += m_elements[i].GetZ();
    }
    centroid.Set(x / m_count, y / m_count, z / m_count);
    return true;
}

bool vekPointArray::GetBounds(vekCoordinate& high, vekCoordinate& low) const
{
    // Two points or fewer give no bounds, and both corners keep the caller's values.
    if (m_count <= 2)
        return false;
    high.Set(-BOUNDS_START, -BOUNDS_START, -BOUNDS_START);
    low.Set(BOUNDS_START, BOUNDS_START, BOUNDS_START);
    for (int i = 0; i < m_count; ++i)
    {
        high.SetToMax(m_elements[i]);
        low.SetToMin(m_elements[i]);
    }
    return true;
}

bool vekPointArray::WriteToFile(const vekString& path) const
{
    vekFile file(path.GetString(), 'w');
    if (!file.IsWritable())
        return false;
    vekString text;
    for (int i = 0; i < m_count; ++i)
    {
        const vekCoordinate& p = m_elements[i];
        text += vekString(p.GetX(), 8);
        text.AppendDouble(p.GetY(), " ", 6);
        text.AppendDouble(p.GetZ(), " ", 6);
        text += "\r\n";
    }
    const bool written = file.WriteAll(text) == text.Length();
    // Close stands first so that the file is closed even when the write came up short.
    return file.Close() && written;
}

void vekPointArray::MakeOffsetCurve(vekPointArray& out) const
{
    // A window of 15 looks 7 points to each side; with Z as normal, a curve running along +X moves
    // towards +Y.
    OffsetCurve(15, 0.1, vekVector(0.0, 0.0, 1.0), out);
}

void vekPointArray::OffsetCurve(int window, double distance, const vekVector& normal, vekPointArray& out) const
{
    // Read the points from a copy when the output is this array: it grows while we read.
    if (&out == this)
    {
        const vekPointArray source(*this);
        source.OffsetCurve(window, distance, normal, out);
        return;
    }
    int half = window > 0 ? window / 2 : 0;
    const int n = m_count;
    vekVector previous;
    for (int i = 0; i < n; ++i)
    {
        int high = i + half;
        // Near the end the window is cut at the last point and half shrinks for the points that
        // follow. With 10 points and half 2, point 8 uses 7 to 9 and point 9 uses 8 to 9.
        if (high >= n)
        {
            high = n - 1;
            half = std::max(1, half - 1);
        }
        const int low = i < half ? 0 : i - half;

        vekVector along;
        vekVector step;
        for (int j = low + 1; j <= high; ++j)
        {
            m_elements[j - 1].GetVectorTo(m_elements[j], step);
            along.Add(step, false);
        }
        along.Normalise();

        vekVector offset;
        normal.CrossProduct(along, offset);
        // The previous offset already holds a share of those before it, so the direction changes
        // gradually at corners.
        if (i > 0)
            offset.Add(previous, true);
        previous = offset;

        vekCoordinate moved(m_elements[i]);
        moved.MoveAlong(offset, distance);
        out.Add(moved);
    }
}

bool vekPointArray::GetNextPoint(bool restart, double step, int& index, vekCoordinate& point)
{
    if (restart)
    {
        // The index names the vertex being walked towards, so the walk starts at point 0 heading
        // for point 1.
        m_walkIndex = 1;
        if (m_count < 2)
            return false;
        m_walkPosition = m_elements[0];
        point = m_walkPosition;
        index = m_walkIndex;
        return true;
    }

    double left = step > 0.0 ? step : 0.0;
    // Whole segments are used up until the rest of the step fits in one. For points at 0, 3 and 7
    // on a line and step 2, the calls after the restart give 2, 4 and 6, then false: the last
    // vertex is returned only if a step lands on it.
    while (m_walkIndex > 0 && m_walkIndex < m_count)
    {
        const vekCoordinate& vertex = m_elements[m_walkIndex];
        const double toVertex = m_walkPosition.Distance(vertex);
        if (left < toVertex || std::fabs(left - toVertex) <= STEP_TOLERANCE)
        {
            // The walk may already stand on the vertex, for duplicate points or a zero step;
            // MoveTowards would then divide by zero.
            if (toVertex > 0.0)
                MoveTowards(m_walkPosition, vertex, toVertex, std::min(left, toVertex));
            point = m_walkPosition;
            index = m_walkIndex;
            return true;
        }
        left -= toVertex;
        m_walkPosition = vertex;
        ++m_walkIndex;
    }
    // Index 0 marks the walk as ended: later calls return false until a restart, and point is left
    // untouched.
    m_walkIndex = 0;
    index = 0;
    return false;
}

void vekPointArray::Resample(double step, vekPointArray& out) const
{
    if (&out == this)
    {
        const vekPointArray source(*this);
        source.Resample(step, out);
        return;
    }
    if (m_count < 1)
        return;
    out.Add(m_elements[0]);
    if (m_count < 2)
        return;

    const double length = GetLength(false);
    // The segment that holds arc length travelled: it starts at vertex segment - 1, which
    // lies at arc length segmentStart.
    int segment = 1;
    double segmentStart = 0.0;
    double travelled = 0.0;
    // Points at 0, 3 and 7 with step 2 give 0, 2, 4, 6, 7: the end is always kept, the vertices
    // between are not. The tolerance stops rounding from placing a point almost on top of the end.
    // A step of 0 or less gives only the two ends.
    while (step > 0.0 && length - travelled > step + RESAMPLE_TOLERANCE)
    {
        const double next = travelled + step;
        if (next == travelled)
            break; // a step below the resolution of the length would never arrive
        travelled = next;
        double segmentLength = m_elements[segment - 1].Distance(m_elements[segment]);
        // Moves on to the segment that holds the new arc length; the bound on segment keeps
        // rounding from running past the last vertex.
        while (segment < m_count - 1 && segmentStart + segmentLength < travelled)
        {
            segmentStart += segmentLength;
            ++segment;
            segmentLength = m_elements[segment - 1].Distance(m_elements[segment]);
        }
        vekCoordinate p(m_elements[segment - 1]);
        if (segmentLength > 0.0)
            MoveTowards(p, m_elements[segment], segmentLength, std::min(travelled - segmentStart, segmentLength));
        out.Add(p);
    }
    out.Add(m_elements[m_count - 1]);
}

void vekPointArray::ResampleCount(int n, vekPointArray& out) const
{
    if (n < 1 || m_count < 1)
        return;
    // Handled apart because n - 1 would be 0 in the division below.
    if (n == 1)
    {
        out.Add(m_elements[0]);
        return;
    }
    // n points leave n - 1 gaps: a length of 6 with n = 4 gives step 2 and the points 0, 2, 4, 6.
    Resample(GetLength(false) / (n - 1), out);
}
