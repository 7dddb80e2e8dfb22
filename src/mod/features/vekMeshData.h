#pragma once
// In-memory store of a mesh: vertex records with single-precision positions and normals, an
// optional index array, a colour, flags, a coordinate system and a bounding box. It writes
// itself to, and reads itself from, an open binary file as one mesh record (a 96-byte header,
// then the vertex records, then the indices). Reading checks the header against the bytes
// the file still holds before anything is allocated, so a damaged or hostile file is refused
// with a reason and never makes a giant allocation or a read past the data. The stores grow
// when full, so adding never writes past them.
#include "vekBox.h"
#include "vekColor.h"
#include "vekCoordinateSystem.h"
#include "vekString.h"
#include <cstdint>
#include <cstdio>
#include <memory>

class vekMeshHeader;
class vekVPoint;

// One vertex, 40 bytes in memory and in the file alike (little-endian).
struct vekMeshVertex
{
    float m_x, m_y, m_z;
    float m_i, m_j, m_k;
    int32_t m_tag;
    float m_zero1, m_zero2;
    int32_t m_guard;
};
static_assert(sizeof(vekMeshVertex) == 40, "a vertex record is 40 bytes");

class vekMeshData
{
public:
    static constexpr int32_t RECORD_KIND = 30010;
    static constexpr int32_t GUARD = 12345;
    static constexpr int32_t GUARD_DESTROYED = 10001;
    static constexpr int32_t FLAG_COLOUR = 0x2;
    static constexpr int32_t FLAG_INDICES = 0x20;

    vekMeshData();
    vekMeshData(const vekMeshData&) = delete;
    vekMeshData& operator=(const vekMeshData&) = delete;
    virtual ~vekMeshData();

    virtual int GetVertexCount() const { return m_vertexCount; }
    // Appends the point and its vector as floats with the tag; a component above the float
    // range is reported as a conversion error and converted on. Answers the new count.
    virtual int AddVertex(const vekVPoint& point, int tag);
    // The box becomes the one spanned by the two points taken from the system into its
    // parent frame; its axes stay.
    virtual void SetBounds(const vekCoordinateSystem& system, const vekCoordinate& a, const vekCoordinate& b);
    virtual bool HasIndices() const { return (m_flags & FLAG_INDICES) != 0; }
    virtual int GetIndexCount() const { return m_indexCount; }
    // Appends the index; the mesh then has indices (FLAG_INDICES).
    virtual void AddIndex(int index);
    // A new index store of n entries; the count is kept when the old entries fit.
    virtual void AllocateIndices(int n);
    // A new vertex store of n records; the count is kept when the old records fit.
    virtual void AllocateVertices(int n);
    virtual int GetSize1() const { return m_sizes[0]; }
    virtual vekMeshVertex* GetVertices() { return m_vertices.get(); }
    virtual int GetSize2() const { return m_sizes[1]; }
    // The address of the first record's normal.
    virtual float* GetNormals() { return m_vertices ? &m_vertices[0].m_i : nullptr; }
    virtual int* GetIndices() { return m_indices.get(); }

    int GetSize3() const { return m_sizes[2]; }
    int GetSize4() const { return m_sizes[3]; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    int AddVertexValues(float x, float y, float z, float i, float j, float k, int tag);
    int GetFlags() const { return m_flags; }
    // Bits 0x1, FLAG_COLOUR, 0x4, 0x10 and FLAG_INDICES can be set and cleared; other bits
    // are ignored.
    void SetFlag(int bit, bool on);
    bool IsFlagSet(int bit) const { return (m_flags & bit) != 0; }
    // Also sets FLAG_COLOUR.
    void SetColour(const vekColor& colour);
    const vekColor& GetColour() const { return m_colour; }
    const vekCoordinateSystem& GetCoordinateSystem() const { return m_system; }
    const vekBox& GetBoundingBox() const { return m_box; }
    int GetVertexCapacity() const { return m_vertexCapacity; }
    int GetIndexCapacity() const { return m_indexCapacity; }
    int32_t* GetTagAddress() { return m_vertices ? &m_vertices[0].m_tag : nullptr; }
    float* GetFirstFloatAddress() { return m_vertices ? &m_vertices[0].m_zero1 : nullptr; }
    // Vertex store present, its capacity above 0 and not below the count; the same for the
    // index store when the mesh has indices.
    bool IsValid() const;
    // Writes the record; nothing when there are no vertices (true). False when the file
    // took less than the whole record.
    bool Write(FILE* file) const;
    // Reads the vertices and indices that follow an already read header. False, with the
    // reason in GetReadError, for a header of the wrong kind or guard, counts that are
    // negative, zero vertices, or counts the rest of the file cannot hold; the store is then
    // left as it was.
    bool Read(const vekMeshHeader& header, FILE* file);
    const vekString& GetReadError() const { return m_readError; }

private:
    bool Refuse(const char* reason);

    int m_tag = 0;
    std::unique_ptr<vekMeshVertex[]> m_vertices;
    int m_flags = 0;
    int m_vertexCount = 0;
    int m_vertexCapacity = 0;
    std::unique_ptr<int32_t[]> m_indices;
    int m_indexCount = 0;
    int m_indexCapacity = 0;
    int m_sizes[4] = {40, 40, 40, 40};
    vekColor m_colour;
    vekCoordinateSystem m_system;
    vekBox m_box;
    vekString m_readError;
};
