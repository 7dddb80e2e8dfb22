/*
 * Keeps a mesh's vertices and indices in two growing arrays and moves them to and from a binary
 * file as one record. Adding checks the capacity first and replaces a full array with a larger one
 * before the new entry is written. Writing emits the header, then the used vertices, then the
 * indices; reading expects the caller to have read the header already, and compares its counts
 * with the bytes left in the file before allocating. Newly read arrays are filled completely
 * before they replace the members, so a refused read leaves the old mesh in place.
 */
#include "vekMeshData.h"

#include "vekCastError.h"
#include "vekMeshHeader.h"
#include "vekVPoint.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {
constexpr int SETTABLE_FLAGS = 0x1 | 0x2 | 0x4 | 0x10 | 0x20;
// The first line number of the component conversion reports, x then y, z, i, j, k.
constexpr int FIRST_CONVERSION_LINE = 122;

float ToFloatReported(double value, int component)
{
    // The component is added to the first line number, so x reports 122 and k, component 5,
    // reports 127.
    if (value > FLT_MAX)
        ReportCastError("vekMeshData", FIRST_CONVERSION_LINE + component, vekCAST_ABOVE_MAX);
    return static_cast<float>(value);
}

// The bytes from the file's position to its end, the position kept; -1 when the file
// cannot be measured.
long long RemainingBytes(FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    // The position at the end gives the file's size; the seek back that follows lets the next read
    // start exactly where the caller stood.
    const long end = std::ftell(file);
    if (std::fseek(file, position, SEEK_SET) != 0 || end < position)
        return -1;
    return static_cast<long long>(end) - position;
}

// A capacity for at least one more entry than count.
int GrownCapacity(int capacity)
{
    // An empty store goes to 16, then 32, 64 and so on. Above half the int range doubling would
    // overflow, so the capacity jumps to the maximum instead.
    return capacity < 16 ? 16 : (capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2);
}
}

vekMeshData::vekMeshData() = default;

vekMeshData::~vekMeshData()
{
    // Runs over the capacity, not the count, because unused records carry a guard word too. The
    // array still exists here, as members are released after this body.
    for (int n = 0; n < m_vertexCapacity; ++n)
        m_vertices[n].m_guard = GUARD_DESTROYED;
}

int vekMeshData::AddVertex(const vekVPoint& point, int tag)
{
    const vekCoordinate& p = point.GetPoint();
    const vekVector& v = point.GetVector();
    const float x = ToFloatReported(p.GetX(), 0);
    const float y = ToFloatReported(p.GetY(), 1);
    const float z = ToFloatReported(p.GetZ(), 2);
    const float i = ToFloatReported(v.GetI(), 3);
    const float j = ToFloatReported(v.GetJ(), 4);
    const float k = ToFloatReported(v.GetK(), 5);
    return AddVertexValues(x, y, z, i, j, k, tag);
}

int vekMeshData::AddVertexValues(float x, float y, float z, float i, float j, float k, int tag)
{
    // Growing replaces the array, so addresses obtained earlier from GetVertices, GetNormals or
    // GetTagAddress must not be used after an add.
    if (m_vertexCount >= m_vertexCapacity)
        AllocateVertices(GrownCapacity(m_vertexCapacity));
    m_vertices[m_vertexCount] = vekMeshVertex{x, y, z, i, j, k, tag, 0.0f, 0.0f, GUARD};
    // The answer is the count and not the position: the first vertex is stored at 0 and answers 1.
    return ++m_vertexCount;
}

void vekMeshData::SetBounds(const vekCoordinateSystem& system, const vekCoordinate& a, const vekCoordinate& b)
{
    vekCoordinate first;
    vekCoordinate second;
    system.PointFromCsyCopy(a, first);
    system.PointFromCsyCopy(b, second);
    vekCoordinate middle;
    first.GetMidpoint(second, middle);
    m_box.SetPosition(middle);
    // The corners may come in either order, hence the absolute values: X of 10 and -30 give a
    // middle of -10 and a width of 40.
    m_box.SetWidth(std::fabs(second.GetX() - first.GetX()));
    m_box.SetDepth(std::fabs(second.GetY() - first.GetY()));
    m_box.SetHeight(std::fabs(second.GetZ() - first.GetZ()));
}

void vekMeshData::AddIndex(int index)
{
    if (m_indexCount >= m_indexCapacity)
        AllocateIndices(GrownCapacity(m_indexCapacity));
    m_indices[m_indexCount++] = index;
    // Without this flag HasIndices would answer false and Read would pass over the indices of a
    // written record.
    m_flags |= FLAG_INDICES;
}

void vekMeshData::AllocateIndices(int n)
{
    n = std::max(n, 0);
    std::unique_ptr<int32_t[]> indices(new int32_t[static_cast<size_t>(n)]());
    // Entries that do not fit are dropped altogether, not cut short: with 10 indices, n = 10 keeps
    // them all and n = 8 keeps none.
    if (m_indexCount > n)
        m_indexCount = 0;
    if (m_indexCount > 0)
        std::memcpy(indices.get(), m_indices.get(), sizeof(int32_t) * static_cast<size_t>(m_indexCount));
    m_indices = std::move(indices);
    m_indexCapacity = n;
}

void vekMeshData::AllocateVertices(int n)
{
    n = std::max(n, 0);
    std::unique_ptr<vekMeshVertex[]> vertices(new vekMeshVertex[static_cast<size_t>(n)]);
    // Plain new leaves the records uninitialised, so each gets zeros and the guard word, including
    // those beyond the count.
    for (int m = 0; m < n; ++m)
        vertices[m] = vekMeshVertex{0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, GUARD};
    if (m_vertexCount > n)
        m_vertexCount = 0;
    for (int m = 0; m < m_vertexCount; ++m)
        vertices[m] = m_vertices[m];
    m_vertices = std::move(vertices);
    m_vertexCapacity = n;
}

void vekMeshData::SetFlag(int bit, bool on)
{
    // The mask is 0x37, so a request for 0x28 changes 0x20 alone and leaves 0x8 as it was.
    bit &= SETTABLE_FLAGS;
    m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
}

void vekMeshData::SetColour(const vekColor& colour)
{
    m_colour = colour;
    m_flags |= FLAG_COLOUR;
}

bool vekMeshData::IsValid() const
{
    if (!m_vertices || m_vertexCapacity <= 0 || m_vertexCapacity < m_vertexCount)
        return false;
    // The index store matters only while FLAG_INDICES is set; a mesh without the flag passes on
    // its vertices alone.
    if (HasIndices() && (!m_indices || m_indexCapacity <= 0 || m_indexCapacity < m_indexCount))
        return false;
    return true;
}

bool vekMeshData::Write(FILE* file) const
{
    // An empty mesh succeeds before the file is looked at, so even a null file is accepted then.
    // Read refuses a record without vertices, so none is written.
    if (m_vertexCount == 0)
        return true;
    if (file == nullptr || !vekMeshHeader::MakeHeader(*this, RECORD_KIND).Write(file))
        return false;
    // The count is written, not the capacity: 20 vertices in a store of 32 take 800 bytes.
    const size_t vertices = static_cast<size_t>(m_vertexCount);
    if (std::fwrite(m_vertices.get(), sizeof(vekMeshVertex), vertices, file) != vertices)
        return false;
    const size_t indices = static_cast<size_t>(m_indexCount);
    if (indices != 0 && std::fwrite(m_indices.get(), sizeof(int32_t), indices, file) != indices)
        return false;
    // fwrite may only have filled the stream's buffer; flushing brings a failure such as a full
    // disk to light here.
    return std::fflush(file) == 0;
}

bool vekMeshData::Refuse(const char* reason)
{
    m_readError = reason;
    return false;
}

bool vekMeshData::Read(const vekMeshHeader& header, FILE* file)
{
    m_readError = "";
    if (file == nullptr)
        return Refuse("No file to read the mesh from");
    // Kind and guard come before the counts, which mean nothing in a header of another sort.
    if (header.GetKind() != RECORD_KIND)
        return Refuse("The record is not a mesh record (wrong kind)");
    if (header.GetGuard() != GUARD)
        return Refuse("The mesh record's header is damaged (wrong guard word)");
    const int32_t vertexCount = header.GetVertexCount();
    const int32_t indexCount = header.GetIndexCount();
    if (vertexCount < 0)
        return Refuse("The mesh record claims a negative vertex count");
    if (vertexCount == 0)
        return Refuse("The mesh record holds no vertices");
    if (indexCount < 0)
        return Refuse("The mesh record claims a negative index count");
    const bool withIndices = (header.GetFlags() & FLAG_INDICES) != 0 && indexCount >= 1;
    // Counted in 64 bits, since 40 bytes times a large int count exceeds the 32-bit range. Three
    // vertices and three indices need 120 + 12 = 132 bytes.
    const long long needed = static_cast<long long>(vertexCount) * sizeof(vekMeshVertex) +
                             (withIndices ? static_cast<long long>(indexCount) * sizeof(int32_t) : 0);
    const long long remaining = RemainingBytes(file);
    if (remaining < 0)
        return Refuse("The mesh file's size cannot be determined");
    // Bytes beyond the needed ones are no error, so other data may follow the record.
    if (needed > remaining)
        return Refuse("The mesh record claims more data than the file holds (truncated or damaged)");

    // Local arrays take the data, so a read that fails part way frees them and leaves the members
    // alone.
    std::unique_ptr<vekMeshVertex[]> vertices(new vekMeshVertex[static_cast<size_t>(vertexCount)]);
    if (std::fread(vertices.get(), sizeof(vekMeshVertex), static_cast<size_t>(vertexCount), file) !=
        static_cast<size_t>(vertexCount))
        return Refuse("The mesh file ended inside the vertex records");
    std::unique_ptr<int32_t[]> indices;
    if (withIndices)
    {
        indices.reset(new int32_t[static_cast<size_t>(indexCount)]);
        if (std::fread(indices.get(), sizeof(int32_t), static_cast<size_t>(indexCount), file) !=
            static_cast<size_t>(indexCount))
            return Refuse("The mesh file ended inside the indices");
    }

    // Nothing below can be refused any more, so the members change together. Capacity equals count
    // afterwards, and the next added vertex makes the store grow.
    m_tag = header.GetTag();
    m_vertices = std::move(vertices);
    m_vertexCount = vertexCount;
    m_vertexCapacity = vertexCount;
    if (withIndices)
    {
        m_indices = std::move(indices);
        m_indexCount = indexCount;
        m_indexCapacity = indexCount;
    }
    else
    {
        // Indices of an earlier record must not pass for this one's.
        m_indexCount = 0;
    }
    // The flags and the colour are the record's own, as written: taking the colour neither
    // marks the mesh as coloured nor changes its alpha, so the record writes back the same.
    m_flags = header.GetFlags();
    const uint32_t colour = header.GetColourValue();
    // The lowest byte goes first: 0x80402010 passes 16, 32, 64 and 128. The shift binds tighter
    // than the mask, so each byte is moved down before it is cut out.
    m_colour.SetRGBA(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                     static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 24 & 0xFF));
    return true;
}
