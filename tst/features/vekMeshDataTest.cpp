// Mesh stores and mesh records: a new store, vertices added within and beyond the allocated
// store, conversion reports, the bytes of a written record, a round trip, a failed write
// reported, and records whose headers lie about their counts or kind refused with a reason
// before anything is allocated or read.

#include "vekCastError.h"
#include "vekCoordinateSystem.h"
#include "vekMesh.h"
#include "vekMeshData.h"
#include "vekMeshHeader.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// std::unique_ptr calls its deleter only for a non-null pointer, so a file that could not be
// opened never reaches fclose. Closing also deletes files made by std::tmpfile.
struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

int s_reports = 0;
int s_lastLine = 0;
vekString s_lastFile;
vekString s_lastMessage;

int RecordCast(const char* file, int line, const char* message)
{
    ++s_reports;
    s_lastFile = file;
    s_lastLine = line;
    s_lastMessage = message;
    return 0;
}

// Copies four bytes instead of casting the pointer, since an offset into a byte buffer need not be
// aligned for an int. There is no range check: the caller must know that offset + 4 lies within
// the bytes.
int32_t IntAt(const std::vector<unsigned char>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Takes the current file position as the size, so it must be called with the position at the end
// of the written data. It leaves the position at the end again, and a caller who wants to read the
// record next must rewind first.
std::vector<unsigned char> Contents(FILE* file)
{
    std::fflush(file);
    const long end = std::ftell(file);
    std::vector<unsigned char> bytes(static_cast<size_t>(end));
    std::rewind(file);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(read);
    return bytes;
}

// A record with the given header fields followed by `vertices` vertex records and `indices` ints.
FilePtr MakeRecord(int32_t kind, int32_t vertexCount, int32_t indexCount, int32_t flags, int32_t guard, int vertices,
                   int indices)
{
    FilePtr file(std::tmpfile());
    unsigned char header[vekMeshHeader::SIZE] = {};
    // Kind, counts and flags fill the first 16 bytes and the guard word sits at byte 88. The
    // counts are written as claimed, whatever number of records really follows, which lets a test
    // make a header that lies.
    std::memcpy(header + 0, &kind, 4);
    std::memcpy(header + 4, &vertexCount, 4);
    std::memcpy(header + 8, &indexCount, 4);
    std::memcpy(header + 12, &flags, 4);
    std::memcpy(header + 88, &guard, 4);
    std::fwrite(header, 1, sizeof header, file.get());
    // In memory order: position, normal, tag 7, two zero floats and the guard word 12345. One
    // record is 40 bytes, so 3 vertices add 120 bytes after the header.
    const vekMeshVertex vertex{1, 2, 3, 0, 0, 1, 7, 0, 0, 12345};
    for (int n = 0; n < vertices; ++n)
        std::fwrite(&vertex, sizeof vertex, 1, file.get());
    for (int32_t n = 0; n < indices; ++n)
        std::fwrite(&n, 4, 1, file.get());
    std::rewind(file.get());
    return file;
}

} // namespace

// Each test makes its own stores and files, so none depends on data left by another. Check numbers
// are grouped by test, and a new check fits best in the group of its test.
class vekMeshDataTest : public vekUTest
{
public:
    bool Run() override
    {
        TestNewStore();
        TestAddVertex();
        TestConversionReports();
        TestWrite();
        TestRoundTrip();
        TestIndicesRoundTrip();
        TestReadWithoutIndices();
        TestRefusedRecords();
        TestFailedWrite();
        TestBounds();
        TestMesh();
        return HasPassed();
    }

private:
    void TestNewStore()
    {
        vekMeshData mesh;
        Assert(1, mesh.GetSize1() == 40 && mesh.GetSize2() == 40 && mesh.GetSize3() == 40 && mesh.GetSize4() == 40,
               "A new store should have four sizes of 40");
        Assert(2, mesh.GetVertexCount() == 0 && mesh.GetIndexCount() == 0 && !mesh.HasIndices() && !mesh.IsValid(),
               "A new store should have no vertices, no indices and not be valid");
    }

    void TestAddVertex()
    {
        vekMeshData mesh;
        mesh.AllocateVertices(3);
        for (int n = 0; n < 3; ++n)
            mesh.AddVertex(vekVPoint(vekCoordinate(n, 0.5, -n), vekVector(0, 0, 1)), 10 + n);
        bool guards = true;
        for (int n = 0; n < 3; ++n)
            guards = guards && mesh.GetVertices()[n].m_guard == 12345 && mesh.GetVertices()[n].m_tag == 10 + n &&
                     mesh.GetVertices()[n].m_x == static_cast<float>(n) && mesh.GetVertices()[n].m_zero1 == 0.0f;
        Assert(10, mesh.IsValid() && mesh.GetVertexCount() == 3, "Three vertices in a store of 3 should be valid");
        Assert(11, guards, "Each record should hold its values, tag, zero floats and guard word 12345");
        // The pointer goes to m_i of the first record, so the floats behind it are i, j and k. The
        // normals are not packed: with 40-byte records the next one starts 10 floats further on.
        Assert(12, mesh.GetNormals() == &mesh.GetVertices()[0].m_i && *mesh.GetNormals() == 0.0f &&
                       mesh.GetNormals()[2] == 1.0f,
               "GetNormals should answer the first record's normal");

        // Beyond the allocated store: it grows and keeps the records already there.
        for (int n = 3; n < 50; ++n)
            mesh.AddVertexValues(static_cast<float>(n), 0, 0, 0, 0, 1, n);
        // Capacity is tested with >=, since the store may grow by more than it needs. The loop
        // below runs only while kept holds, so after a wrong count no record is read.
        bool kept = mesh.GetVertexCount() == 50 && mesh.GetVertexCapacity() >= 50;
        for (int n = 0; n < 50 && kept; ++n)
            kept = mesh.GetVertices()[n].m_x == static_cast<float>(n) && mesh.GetVertices()[n].m_guard == 12345;
        Assert(13, kept && mesh.IsValid(), "Adding past the allocated store should grow it and keep every record");

        vekMeshData unallocated;
        unallocated.AddIndex(4);
        unallocated.AddIndex(5);
        Assert(14, unallocated.GetIndexCount() == 2 && unallocated.GetIndices()[1] == 5 &&
                       unallocated.GetIndexCapacity() >= 2,
               "Indices added without an allocated store should be kept in a grown one");
    }

    void TestConversionReports()
    {
        // The handler outlives this test unless it is replaced, so the previous one is kept and
        // put back at the end.
        const vekCastErrorHandler previous = SetCastErrorHandler(RecordCast);
        // Fits a double but not a float, whose largest value is about 3.4e38, so narrowing it has
        // to raise a report.
        const double big = 1e39;
        // Row n puts the large value in component n, in the order x, y, z, i, j, k. The other
        // values convert quietly, so exactly one report is expected.
        const double values[6][6] = {{big, 0, 0, 0, 0, 1}, {0, big, 0, 0, 0, 1}, {0, 0, big, 0, 0, 1},
                                     {0, 0, 0, big, 0, 1}, {0, 0, 0, 0, big, 1}, {0, 0, 0, 0, 0, big}};
        for (int n = 0; n < 6; ++n)
        {
            vekMeshData mesh;
            s_reports = 0;
            const int count = mesh.AddVertex(
                vekVPoint(vekCoordinate(values[n][0], values[n][1], values[n][2]),
                          vekVector(values[n][3], values[n][4], values[n][5])),
                0);
            vekString message;
            // The expected line rises with the component, from 122 for x to 127 for k. If the
            // conversion code reports other numbers, this message and the check below must change
            // with it.
            message.Format("A too large component %d should be reported once at line %d and the vertex still added", n,
                           122 + n);
            Assert(20 + n, s_reports == 1 && s_lastLine == 122 + n && count == 1, message);
        }
        AssertText(26, s_lastFile, "vekMeshData", "The report's source name");
        AssertText(27, s_lastMessage, "Incorrect conversion! Casting value that is above type's MAX", "The report's text");
        SetCastErrorHandler(previous);
    }

    void TestWrite()
    {
        vekMeshData empty;
        FilePtr none(std::tmpfile());
        // Having nothing to write counts as success: Write answers true and not even a header
        // appears in the file.
        Assert(30, empty.Write(none.get()) && Contents(none.get()).empty(), "A store without vertices should write nothing");

        vekMeshData mesh;
        mesh.AllocateVertices(3);
        for (int n = 0; n < 3; ++n)
            mesh.AddVertex(vekVPoint(vekCoordinate(n, n, n), vekVector(1, 0, 0)), n);
        FilePtr file(std::tmpfile());
        Assert(31, mesh.Write(file.get()), "Writing to a good file should succeed");
        const std::vector<unsigned char> bytes = Contents(file.get());
        Assert(32, bytes.size() == 96 + 120, "Three vertices without indices should write 96 + 120 bytes");
        // The size is tested first, because IntAt would otherwise read past the end of a short
        // file's bytes.
        Assert(33, bytes.size() >= 96 && IntAt(bytes, 0) == 30010 && IntAt(bytes, 4) == 3 && IntAt(bytes, 88) == 12345,
               "The header should start with kind 30010, count 3 and hold guard 12345 at byte 88");
        // Byte 96 + 36 is the guard word of the first record. Byte 96 + 40 + 24 = 160 is the tag
        // of the second, which was added with n = 1.
        Assert(34, bytes.size() == 216 && IntAt(bytes, 96 + 36) == 12345 && IntAt(bytes, 96 + 40 + 24) == 1,
               "The vertex records should follow the header as stored");
    }

    void TestRoundTrip()
    {
        vekMeshData mesh;
        mesh.SetTag(77);
        mesh.AllocateVertices(4);
        mesh.AllocateIndices(6);
        for (int n = 0; n < 4; ++n)
            mesh.AddVertexValues(n * 1.5f, -n * 1.0f, 2.0f, 0, 1, 0, 100 + n);
        const int indices[] = {0, 1, 2, 2, 3, 0};
        for (int index : indices)
            mesh.AddIndex(index);
        mesh.SetFlag(vekMeshData::FLAG_INDICES, true);
        mesh.SetFlag(0x4, true);
        mesh.SetColour(vekColor::ConstructRGB(0x123456u));
        FilePtr file(std::tmpfile());
        mesh.Write(file.get());
        std::rewind(file.get());

        vekMeshHeader header;
        vekMeshData read;
        // The header must be read first: that moves the file to byte 96, where the vertex records
        // begin, and supplies the counts for the store's Read.
        Assert(40, header.Read(file.get()) && read.Read(header, file.get()),
               "A written record should read back: " + read.GetReadError());
        bool same = read.GetVertexCount() == 4 && read.GetIndexCount() == 6 && read.GetTag() == 77;
        // Compares all 40 bytes of a record, so the tag, the zero floats and the guard word must
        // survive too.
        for (int n = 0; n < 4 && same; ++n)
            same = std::memcmp(&read.GetVertices()[n], &mesh.GetVertices()[n], sizeof(vekMeshVertex)) == 0;
        for (int n = 0; n < 6 && same; ++n)
            same = read.GetIndices()[n] == indices[n];
        Assert(41, same, "The vertices, indices and tag read back should be those written");
        Assert(42, read.GetFlags() == (0x20 | 0x4 | 0x2) && read.GetColour().GetColorRef() == 0x123456u &&
                       read.GetColour().GetAlpha() == 255,
               "The flags and the opaque colour should be read back");
        Assert(43, read.IsValid(), "A store read back should be valid");
    }

    // Indices added one by one make a mesh with indices: written, read and written again,
    // they come back, and both writes are the same bytes.
    void TestIndicesRoundTrip()
    {
        // Neither AllocateIndices nor SetFlag is called, so what the written record says about
        // indices comes from AddIndex alone.
        vekMeshData mesh;
        for (int n = 0; n < 3; ++n)
            mesh.AddVertexValues(static_cast<float>(n), 1.0f, 2.0f, 0, 0, 1, n);
        const int indices[] = {2, 0, 1};
        for (int index : indices)
            mesh.AddIndex(index);
        Assert(120, mesh.HasIndices() && mesh.IsFlagSet(vekMeshData::FLAG_INDICES),
               "A mesh given indices has the has-indices flag");
        FilePtr file(std::tmpfile());
        mesh.Write(file.get());
        const std::vector<unsigned char> first = Contents(file.get());
        std::rewind(file.get());
        vekMeshHeader header;
        vekMeshData read;
        const bool loaded = header.Read(file.get()) && read.Read(header, file.get());
        bool same = loaded && read.GetIndexCount() == 3;
        for (int n = 0; n < 3 && same; ++n)
            same = read.GetIndices()[n] == indices[n];
        vekString message;
        message.Format("The 3 indices written should read back, read %d (%s)", read.GetIndexCount(),
                       read.GetReadError().GetString());
        Assert(121, same, message);
        FilePtr again(std::tmpfile());
        read.Write(again.get());
        const std::vector<unsigned char> second = Contents(again.get());
        // Counts the equal bytes at the front. If one file is a prefix of the other, it stops at
        // the shorter size, which is where they part.
        size_t differs = 0;
        while (differs < first.size() && differs < second.size() && first[differs] == second[differs])
            ++differs;
        message.Format("The record read, written again, should be the bytes first written; %zu and %zu bytes, the "
                       "first difference at byte %zu",
                       first.size(), second.size(), differs);
        Assert(122, second == first, message);
    }

    void TestReadWithoutIndices()
    {
        // An index count of 0 wins over flag 0x20: the record is read as one without indices and
        // not refused.
        FilePtr file = MakeRecord(30010, 3, 0, 0x20, 12345, 3, 0);
        vekMeshHeader header;
        header.Read(file.get());
        vekMeshData mesh;
        // Added beforehand so that the count of 0 below proves that a successful Read drops the
        // old indices.
        mesh.AddIndex(3);
        Assert(50, mesh.Read(header, file.get()) && mesh.GetVertexCount() == 3 && mesh.GetIndexCount() == 0,
               "A record of 3 vertices with flag 0x20 and no index count should read without indices");
        Assert(51, std::ftell(file.get()) == 96 + 120, "It should have read exactly the 120 bytes of the vertices");
    }

    void TestRefusedRecords()
    {
        // The integers from kind to guard are what the header claims; vertices and indices are
        // what MakeRecord really writes behind it.
        struct Row
        {
            const char* what;
            int32_t kind, vertexCount, indexCount, flags, guard;
            int vertices, indices;
            const char* reason;
        };
        // At 40 bytes each, 2^31 - 1 vertices need 85899345880 bytes. In 32 bits that product
        // wraps to -40 and would seem to fit, so the size has to be compared in a wider type. The
        // truncated rows miss by one item: 120 bytes of vertices claimed with 80 there, and 6
        // indices claimed with 5 there.
        const Row rows[] = {
            {"a claim of 2^31 - 1 vertices", 30010, INT32_MAX, 0, 0, 12345, 3, 0,
             "The mesh record claims more data than the file holds (truncated or damaged)"},
            {"a claim of 2^31 vertices (negative)", 30010, INT32_MIN, 0, 0, 12345, 3, 0,
             "The mesh record claims a negative vertex count"},
            {"a truncated vertex block", 30010, 3, 0, 0, 12345, 2, 0,
             "The mesh record claims more data than the file holds (truncated or damaged)"},
            {"a truncated index block", 30010, 3, 6, 0x20, 12345, 3, 5,
             "The mesh record claims more data than the file holds (truncated or damaged)"},
            {"a claim of 2^31 - 1 indices", 30010, 3, INT32_MAX, 0x20, 12345, 3, 2,
             "The mesh record claims more data than the file holds (truncated or damaged)"},
            {"a negative index count", 30010, 3, -4, 0x20, 12345, 3, 0, "The mesh record claims a negative index count"},
            {"no vertices", 30010, 0, 0, 0, 12345, 0, 0, "The mesh record holds no vertices"},
            {"a wrong kind", 30011, 3, 0, 0, 12345, 3, 0, "The record is not a mesh record (wrong kind)"},
            {"a wrong guard", 30010, 3, 0, 0, 12344, 3, 0, "The mesh record's header is damaged (wrong guard word)"},
        };
        // Each row uses two numbers, so the nine rows take 60 to 77. The next test starts at 90,
        // which leaves room for six more rows.
        int check = 60;
        for (const Row& row : rows)
        {
            FilePtr file = MakeRecord(row.kind, row.vertexCount, row.indexCount, row.flags, row.guard, row.vertices,
                                      row.indices);
            vekMeshHeader header;
            header.Read(file.get());
            vekMeshData mesh;
            // A vertex with x = 9 is there beforehand, so the check can tell an untouched store
            // from one emptied or overwritten by a refused record.
            mesh.AddVertexValues(9, 9, 9, 0, 0, 1, 1);
            const bool read = mesh.Read(header, file.get());
            vekString message;
            message.Format("A record with %s should be refused with its reason, the store and the file position kept",
                           row.what);
            // Byte 96 is where header.Read left the file, so a refused Read must undo any move it
            // made while measuring the file.
            Assert(check++, !read && mesh.GetVertexCount() == 1 && mesh.GetVertices()[0].m_x == 9.0f &&
                                std::ftell(file.get()) == 96,
                   message);
            AssertText(check++, mesh.GetReadError(), row.reason, message);
        }
    }

    void TestFailedWrite()
    {
        FilePtr full(std::fopen("/dev/full", "wb"));
        if (!full)
        {
            AddNote("/dev/full is missing; the failed write was not tried");
            return;
        }
        vekMeshData mesh;
        mesh.AddVertexValues(1, 2, 3, 0, 0, 1, 0);
        // The device opens normally but fails when data reaches it. Header and one vertex make 136
        // bytes, which usually stay in the stream's buffer, so Write can only notice the failure
        // if it flushes before it answers.
        Assert(90, !mesh.Write(full.get()), "A write to a full device should be reported as failed");
        Assert(91, !mesh.Write(nullptr), "A write without a file should be reported as failed");
    }

    void TestBounds()
    {
        vekMeshData mesh;
        const vekCoordinateSystem system;
        // The points are opposite corners in no sorted order: x goes from 1 down to -3, which must
        // give midpoint -1 and width 4, not -4. In z, 3 and 4 give 3.5 and height 1.
        mesh.SetBounds(system, vekCoordinate(1, 2, 3), vekCoordinate(-3, 6, 4));
        const vekBox& box = mesh.GetBoundingBox();
        Assert(100, box.GetPosition() == vekCoordinate(-1, 4, 3.5) && box.GetWidth() == 4.0 && box.GetDepth() == 4.0 &&
                        box.GetHeight() == 1.0,
               "The box should sit at the midpoint with the extents of the two points");
        vekMeshHeader header = vekMeshHeader::MakeHeader(mesh, 30010);
        Assert(101, header.GetMinimum() == vekCoordinate(-3, 2, 3) && header.GetMaximum() == vekCoordinate(1, 6, 4) &&
                        header.GetGuard() == 12345,
               "The header should carry the box's corners");
        const vekMeshHeader blank;
        Assert(102, blank.GetKind() == 0 && blank.GetVertexCount() == 0 && blank.GetGuard() == 12345,
               "A blank header should be all zero but the guard word");
    }

    void TestMesh()
    {
        vekMesh mesh;
        Assert(110, mesh.GetData() == nullptr, "A new mesh should refer to no store");
        vekMeshData store;
        // The store is a local object, so it is passed with false: the mesh must not delete it.
        mesh.SetData(&store, false);
        Assert(111, mesh.GetData() == &store, "The mesh should refer to the store it was given");
        mesh.SetData(nullptr, false);
        // release gives up the pointer and true passes ownership to the mesh. If the unique_ptr
        // kept it, the store would be deleted twice.
        mesh.SetData(std::make_unique<vekMeshData>().release(), true);
        Assert(112, mesh.GetData() != nullptr, "An owned store should be kept until the mesh goes");
    }
};

VEK_REGISTER_UTEST(vekMeshDataTest);
