/*
 * Converts a mesh record's header between its fields and a fixed block of bytes, and moves that
 * block to and from a file in one call. Each field has its own offset in the block, so padding
 * inside the class does not reach the file. ToBytes and FromBytes must agree on every offset and
 * size, or written records no longer read back.
 */
#include "vekMeshHeader.h"

#include "vekMeshData.h"
#include <bit>
#include <cstring>

// The fields are copied byte for byte without swapping, so a big-endian machine would write a
// different format.
static_assert(std::endian::native == std::endian::little, "mesh records are written in the machine's order");

vekMeshHeader::vekMeshHeader() = default;

vekMeshHeader vekMeshHeader::MakeHeader(const vekMeshData& mesh, int32_t kind)
{
    vekMeshHeader header;
    header.m_kind = kind;
    header.m_vertexCount = mesh.GetVertexCount();
    header.m_indexCount = mesh.GetIndexCount();
    header.m_flags = mesh.GetFlags();
    header.m_colour = mesh.GetColour().GetValue();
    header.m_tag = mesh.GetTag();
    vekCoordinate minimum;
    vekCoordinate maximum;
    mesh.GetBoundingBox().GetMinMax(minimum, maximum);
    minimum.GetArray(header.m_minimum);
    maximum.GetArray(header.m_maximum);
    header.m_guard = vekMeshData::GUARD;
    return header;
}

vekColor vekMeshHeader::GetColour() const
{
    // Drops the alpha byte before the colour is built: 0x80402010 becomes 0x00402010.
    return vekColor::ConstructRGB(m_colour & 0x00FFFFFFu);
}

vekCoordinate vekMeshHeader::GetMinimum() const
{
    return vekCoordinate(m_minimum);
}

vekCoordinate vekMeshHeader::GetMaximum() const
{
    return vekCoordinate(m_maximum);
}

void vekMeshHeader::ToBytes(unsigned char bytes[SIZE]) const
{
    // The last field ends at byte 92, so clearing first gives the remaining four bytes a defined
    // value instead of whatever the caller's buffer held.
    std::memset(bytes, 0, SIZE);
    std::memcpy(bytes + 0, &m_kind, 4);
    std::memcpy(bytes + 4, &m_vertexCount, 4);
    std::memcpy(bytes + 8, &m_indexCount, 4);
    std::memcpy(bytes + 12, &m_flags, 4);
    std::memcpy(bytes + 16, &m_colour, 4);
    std::memcpy(bytes + 20, &m_tag, 4);
    std::memcpy(bytes + 24, m_minimum, 32);
    std::memcpy(bytes + 56, m_maximum, 32);
    std::memcpy(bytes + 88, &m_guard, 4);
}

void vekMeshHeader::FromBytes(const unsigned char bytes[SIZE])
{
    std::memcpy(&m_kind, bytes + 0, 4);
    std::memcpy(&m_vertexCount, bytes + 4, 4);
    std::memcpy(&m_indexCount, bytes + 8, 4);
    std::memcpy(&m_flags, bytes + 12, 4);
    std::memcpy(&m_colour, bytes + 16, 4);
    std::memcpy(&m_tag, bytes + 20, 4);
    std::memcpy(m_minimum, bytes + 24, 32);
    std::memcpy(m_maximum, bytes + 56, 32);
    std::memcpy(&m_guard, bytes + 88, 4);
}

bool vekMeshHeader::Write(FILE* file) const
{
    unsigned char bytes[SIZE];
    ToBytes(bytes);
    return file != nullptr && std::fwrite(bytes, 1, SIZE, file) == static_cast<size_t>(SIZE);
}

bool vekMeshHeader::Read(FILE* file)
{
    // The bytes land in a local buffer and reach the fields only after a full read.
    unsigned char bytes[SIZE];
    if (file == nullptr || std::fread(bytes, 1, SIZE, file) != static_cast<size_t>(SIZE))
        return false;
    FromBytes(bytes);
    return true;
}
