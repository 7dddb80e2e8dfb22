#pragma once
// The 96-byte header of a mesh record: kind, counts, flags, colour, tag, the corners of the
// bounding box and a guard word (little-endian).
#include "vekColor.h"
#include "vekCoordinate.h"
#include <cstdint>
#include <cstdio>

class vekMeshData;

class vekMeshHeader
{
public:
    static constexpr int SIZE = 96;

    // Every field 0 but the guard word.
    vekMeshHeader();
    // The header of the store with that kind.
    static vekMeshHeader MakeHeader(const vekMeshData& mesh, int32_t kind);

    int32_t GetKind() const { return m_kind; }
    int32_t GetVertexCount() const { return m_vertexCount; }
    int32_t GetIndexCount() const { return m_indexCount; }
    int32_t GetFlags() const { return m_flags; }
    int32_t GetTag() const { return m_tag; }
    int32_t GetGuard() const { return m_guard; }
    // The stored colour made opaque.
    vekColor GetColour() const;
    // The stored colour as written, alpha byte included.
    uint32_t GetColourValue() const { return m_colour; }
    vekCoordinate GetMinimum() const;
    vekCoordinate GetMaximum() const;

    // The 96 bytes of the header.
    void ToBytes(unsigned char bytes[SIZE]) const;
    void FromBytes(const unsigned char bytes[SIZE]);
    // False when the file took less than 96 bytes.
    bool Write(FILE* file) const;
    // False, and the header unchanged, when the file held fewer than 96 bytes.
    bool Read(FILE* file);

private:
    int32_t m_kind = 0;
    int32_t m_vertexCount = 0;
    int32_t m_indexCount = 0;
    int32_t m_flags = 0;
    uint32_t m_colour = 0;
    int32_t m_tag = 0;
    double m_minimum[4] = {0.0, 0.0, 0.0, 0.0};
    double m_maximum[4] = {0.0, 0.0, 0.0, 0.0};
    int32_t m_guard = 12345;
};
