// The mesh collection of the model database. Under program type 1 the model files below the
// installed data's "Data/Models" folder are loaded through the installed loader factory;
// other program types (this program is type 5) note that and leave those files alone. In
// every program type: loading through a test loader factory, the array and box of the
// collection, copies that share their mesh data safely, the binary mesh file and its
// failures, and the path modifier that replaces a model file by its binary twin.

#include "vekBox.h"
#include "vekConditionalTestFileLister.h"
#include "vekCoordinateSystem.h"
#include "vekDBMesh.h"
#include "vekDBMeshCO.h"
#include "vekDataPath.h"
#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekGeometryUTestTools.h"
#include "vekMeshData.h"
#include "vekMeshHeader.h"
#include "vekMeshLoader.h"
#include "vekOemInfo.h"
#include "vekPathListModifierVRML.h"
#include "vekUTest.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTestReports.h"
#include "vekUTestScratchFolder.h"
#include "vekVPoint.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
using vekGeometryUTestTools::Describe;

// Mesh data that says when it goes.
class TrackedMeshData : public vekMeshData
{
public:
    // Clears the caller's flag at the start, so it reads true only once this object has been
    // destroyed. The flag is held by reference and has to outlive the data.
    explicit TrackedMeshData(bool& gone) : m_gone(gone) { m_gone = false; }
    ~TrackedMeshData() override { m_gone = true; }

private:
    bool& m_gone;
};

// Three vertices from (0, 0, 0) to (2, 4, 6), with an index list of the given length, as a
// loader fills it.
std::unique_ptr<vekMeshData> MakeData(int indices, std::unique_ptr<vekMeshData> data = std::make_unique<vekMeshData>())
{
    data->AddVertexValues(0, 0, 0, 0, 0, 1, 1);
    data->AddVertexValues(2, 0, 0, 0, 0, 1, 2);
    data->AddVertexValues(2, 4, 6, 0, 0, 1, 3);
    // The indices cycle through the three vertices, so each one refers to an existing vertex: a
    // length of 5 gives 0, 1, 2, 0, 1.
    for (int i = 0; i < indices; ++i)
        data->AddIndex(i % 3);
    // A length of 0 leaves the flag clear, so data without indices does not claim to have a list.
    data->SetFlag(vekMeshData::FLAG_INDICES, indices > 0);
    // The bounds are stated by hand and must match the corners of the vertices above; the box
    // checks 105, 114 and 116 compare against exactly these numbers.
    data->SetBounds(vekCoordinateSystem(), vekCoordinate(0, 0, 0), vekCoordinate(2, 4, 6));
    return data;
}

// Hands the caller a raw pointer that it must pass on or delete; the tests give it straight to a
// collection's Add.
vekDBMesh* MakeMesh(const char* name, std::unique_ptr<vekMeshData> data)
{
    // The mesh stays in a unique_ptr until the last line, so it is freed if SetData throws. The
    // true passed to SetData makes the mesh an owner of the released data; check 123 shows the
    // opposite case with false.
    std::unique_ptr<vekDBMesh> mesh = std::make_unique<vekDBMesh>(name);
    mesh->SetData(data.release(), true);
    return mesh.release();
}

// The loaders of the tests: a model named "*good.wrl" loads as a mesh without vertices and
// a mesh "Body" of three vertices and five indices; "*bad.wrl" fails; other files have none.
int s_loaderRuns = 0;

// Never opens the file it is given: the result depends only on the flag chosen by MakeTestLoader.
// The tests can therefore name models that do not exist on disk.
class TestLoader : public vekMeshLoader
{
public:
    TestLoader(const char* fileName, bool good) : vekMeshLoader(fileName), m_good(good) {}
    bool Load(vekDBMeshCO& meshes) override
    {
        // Counted before the result is decided, so failed runs count too; check 102 needs that to
        // see that a bad model is tried just once.
        ++s_loaderRuns;
        if (!m_good)
            return false;
        // This mesh counts in the collection and in the count at the head of a written file, but
        // adds no record there and nothing to the box.
        meshes.Add(MakeMesh("Empty", std::make_unique<vekMeshData>()), true);
        meshes.Add(MakeMesh("Body", MakeData(5)), true);
        return true;
    }

private:
    bool m_good;
};

// Compares the tail, with case. For "egood.wrl" and "good.wrl" the lengths are 9 and 8, so the
// comparison starts at the second character. The length test comes first because a shorter text
// would put the start before its beginning.
bool EndsWith(const char* text, const char* end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The factory handed to SetMeshLoaderFactory. Whoever asks for a loader owns the result, and null
// means that there is no loader for the file, which the collection treats differently from a
// loader that fails.
vekMeshLoader* MakeTestLoader(const char* fileName)
{
    if (EndsWith(fileName, "good.wrl"))
        return new TestLoader(fileName, true);
    if (EndsWith(fileName, "bad.wrl"))
        return new TestLoader(fileName, false);
    return nullptr;
}

// Installs the test loaders while it lives; none afterwards, as the program has none.
class TestLoaders
{
public:
    // The factory is one setting for the whole program. The destructor sets it to null instead of
    // restoring the one before, so two of these objects must not overlap: the first to go would
    // switch off the loaders for the other.
    TestLoaders() { SetMeshLoaderFactory(&MakeTestLoader); }
    TestLoaders(const TestLoaders&) = delete;
    TestLoaders& operator=(const TestLoaders&) = delete;
    ~TestLoaders() { SetMeshLoaderFactory(nullptr); }
};

// A modifier set to a model file without judging it, so that Convert can be asked alone.
class ModelModifier : public vekPathListModifierVRML
{
public:
    // Writes the path directly, because SetPath would already choose between model and twin and
    // might run a conversion of its own.
    void SetModel(const char* path) { m_path = path; }
};

// Looks at direct children only, and counts instead of stopping at the first match, so that a note
// added twice is noticed.
int CountNotes(const vekDBMeshCO& meshes)
{
    int notes = 0;
    const vekTreeCO& children = meshes.GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
        if (children.GetAt(i)->GetLabel() == "Model load failed")
            ++notes;
    return notes;
}

// The position (from 1) of the first child of that name; 0 when there is none.
int PositionOf(const vekUTestDataNode& node, const char* name)
{
    // These children are numbered from 1, unlike those of the tree in CountNotes, which start at
    // 0. That leaves 0 free to mean that the name was not found.
    for (int i = 1; i <= node.GetChildCount(); ++i)
        if (node.GetChildAt(i)->GetName() == name)
            return i;
    return 0;
}

// Reads four bytes in the byte order of the machine. Copying them avoids an unaligned access, as
// the offset need not suit an int. The offset must not be negative.
int32_t ReadInt(const vekString& bytes, int offset)
{
    int32_t value = 0;
    // A file that is too short yields 0 instead of a read past its end: with 10 bytes, offset 6 is
    // the last that can be read. The checks expect values other than 0, so a truncated file fails
    // them.
    if (offset + 4 <= bytes.Length())
        std::memcpy(&value, bytes.GetString() + offset, sizeof(value));
    return value;
}
} // namespace

class vekDBMeshCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Has to run first, as it needs the installed loader factory. TestLoading sets the factory
        // to null, and each TestLoaders object leaves it null as well.
        TestModelFolder();
        TestLoading();
        TestArrayAndBox();
        TestCopySharesData();
        TestWriteModels();
        TestVRMLModifier();
        TestProperties();
        return HasPassed();
    }

private:
    // The model files the installed data holds, each loaded by the installed factory.
    void TestModelFolder()
    {
        if (vekOemInfo::GetProgramType() != 1)
        {
            AddNote("The model files of the data folder are loaded only by the program of type 1; skipped here");
            return;
        }
        const vekFileName folder(vekDataPath("Data/Models", vekDATAPATH_INSTALL));
        const vekFileName data(vekDataPath("Data", vekDATAPATH_INSTALL));
        vekConditionalTestFileLister lister;
        lister.AddInclude("wrl");
        // The finder gets the lister by address and fills it during Search, so the lister is
        // declared first and outlives it.
        vekFileFinder finder(&lister);
        finder.Search(&folder);
        int check = 1;
        for (int i = 0; i < lister.GetCount(); ++i)
        {
            vekFileName model(lister.GetFile(i));
            // Made relative to the data folder, not to the models folder that was searched, before
            // the name goes to the factory.
            model.MakeRelative(data);
            const std::unique_ptr<vekMeshLoader> loader(CreateMeshLoader(model.GetFullName()));
            if (!loader)
            {
                // A model without a loader is worth a note but is no failure. It also uses up no
                // check number, because the loop goes on before the counter is raised.
                AddNote(vekString("Failed to create an vekMeshLoader for ") + model.BaseName().GetFullName());
                continue;
            }
            // A new collection for each model keeps the meshes and failure of one file away from
            // the next. RunLoader is called with the loader just made, so no model file has to be
            // named.
            vekDBMeshCO meshes("Element", nullptr);
            // The numbers run from 1, one for each model with a loader. The other tests begin at
            // 100, so the numbers stay distinct for up to 99 such models.
            Assert(check++, meshes.RunLoader(*loader), "Failed to load model");
        }
    }

    void TestLoading()
    {
        vekDBMeshCO meshes("Model", nullptr);
        // Taken before the model file is named, since naming it is what makes NeedsLoad turn true.
        const bool fresh = !meshes.IsLoaded() && !meshes.NeedsLoad();
        meshes.SetModelFile(vekFileName("part.wrl"));
        Assert(100, fresh && meshes.NeedsLoad(), "A new collection needs a load only once a model file is named");

        // Whatever factory is installed has to go first, or the tries below could find a loader
        // for the file.
        SetMeshLoaderFactory(nullptr);
        meshes.LoadModel();
        meshes.LoadModel();
        // A box query can start a load too, as check 104 relies on, so it is included among the
        // tries that must not add a second note.
        meshes.GetPlacedBox(vekCoordinateSystem());
        // NeedsLoad stays true here: having no loader does not settle the matter, and a later try
        // may succeed once a factory is installed.
        Assert(101, !meshes.IsLoaded() && meshes.NeedsLoad() && CountNotes(meshes) == 1,
               "Without a loader every load fails, leaving one note \"Model load failed\", not one per try");

        const TestLoaders loaders;
        // The counter is shared by all tests and is not reset by TestLoaders, so each test that
        // reads it clears it first.
        s_loaderRuns = 0;
        vekDBMeshCO bad("Bad", nullptr);
        bad.SetModelFile(vekFileName("models/bad.wrl"));
        bad.LoadModel();
        // Once a loader has run and failed, the second call must not run it again: one run and one
        // note, although the model is still not loaded.
        bad.LoadModel();
        Assert(102, !bad.IsLoaded() && s_loaderRuns == 1 && CountNotes(bad) == 1,
               "A loader that fails should run once and leave one note");
        // Unload has to forget the failed try. The counter is not cleared in between, so check 103
        // expects 2 in total: one run before and one after.
        bad.Unload();
        bad.SetModelFile(vekFileName("models/bad.wrl"));
        bad.LoadModel();
        Assert(103, s_loaderRuns == 2, "After Unload the loader should run again");

        vekDBMeshCO good("Good", nullptr);
        good.SetModelFile(vekFileName("models/good.wrl"));
        // The box starts inside out, with the minimum above the maximum, so that any real point
        // replaces both corners and an untouched box cannot pass check 105.
        vekCoordinate minimum(1e9, 1e9, 1e9);
        vekCoordinate maximum(-1e9, -1e9, -1e9);
        // The qualified name calls the version of the base class directly, without virtual
        // dispatch. Nothing has called LoadModel yet, so the load seen in check 104 can come only
        // from this query.
        good.vekDBObject::GetBoundingBox(minimum, maximum);
        Assert(104, good.IsLoaded() && !good.NeedsLoad() && good.GetCount() == 2 && CountNotes(good) == 0,
               "The box query should load the model: two meshes, no note");
        Assert(105, minimum == vekCoordinate(0, 0, 0) && maximum == vekCoordinate(2, 4, 6),
               "The box should be the meshes' box: " + Describe(minimum) + " to " + Describe(maximum));
    }

    void TestArrayAndBox()
    {
        vekDBMeshCO meshes("Model", nullptr);
        const int start = meshes.GetMaxSize();
        for (int i = 0; i < 4; ++i)
            meshes.Add(new vekDBMesh("Part"), false);
        const int four = meshes.GetMaxSize();
        meshes.Add(new vekDBMesh("Body"), false);
        // A null mesh is accepted and takes up a place. The entries are now "Part" at 0 to 3,
        // "Body" at 4 and null at 5, which makes 6.
        meshes.Add(nullptr, false);
        // The fourth mesh just fills the capacity of 4, and the fifth raises it to 8, where the
        // sixth still fits.
        Assert(110, start == 0 && four == 4 && meshes.GetMaxSize() == 8 && meshes.GetCount() == 6,
               "The capacity should go 0, 4, 8");
        Assert(111, !meshes.HasMeshAt(-1) && !meshes.HasMeshAt(6) && !meshes.HasMeshAt(5) && meshes.HasMeshAt(4),
               "HasMeshAt is false for a negative index, one at the count and a null entry");
        // The search for "Lid" matches nothing and so has to get past the null entry at index 5
        // without using it.
        Assert(112, meshes.FindByName("BODY") == meshes.GetAt(4) && meshes.FindByName("Lid") == nullptr,
               "FindByName should ignore case and answer null for a missing name");

        vekCoordinateSystem system(vekString("Moved"));
        // The axes are those of the world and only the origin is moved, so sizes stay as they are
        // and positions shift by (7, 8, 9).
        system.SetFromAxes(vekCoordinate(7, 8, 9), vekVector(1, 0, 0), vekVector(0, 1, 0), vekVector(0, 0, 1));
        const vekBox empty = meshes.GetPlacedBox(system);
        Assert(113, empty.GetWidth() == 0 && empty.GetDepth() == 0 && empty.GetHeight() == 0 &&
                        empty.GetPosition() == vekCoordinate(7, 8, 9),
               "The box of an empty collection has no size and sits at the system's origin");

        meshes.Add(MakeMesh("Data", MakeData(0)), true);
        const vekBox placed = meshes.GetPlacedBox(system);
        // The mesh reaches from (0, 0, 0) to (2, 4, 6), so its centre is (1, 2, 3); adding the
        // origin (7, 8, 9) gives (8, 10, 12). Width, depth and height follow X, Y and Z. The
        // entries without data must not affect the result.
        Assert(114, placed.GetWidth() == 2 && placed.GetDepth() == 4 && placed.GetHeight() == 6 &&
                        placed.GetPosition() == vekCoordinate(8, 10, 12),
               "The box of the meshes, centred and taken out of the system");

        meshes.Unload();
        vekCoordinate minimum(1e9, 1e9, 1e9);
        vekCoordinate maximum(-1e9, -1e9, -1e9);
        meshes.vekDBObject::GetBoundingBox(minimum, maximum);
        // No model file was ever named, so there is nothing to load again. The count is the 6
        // entries from above plus the mesh "Data".
        Assert(115, minimum == vekCoordinate(0, 0, 0) && maximum == vekCoordinate(0, 0, 0) && !meshes.NeedsLoad() &&
                        meshes.GetCount() == 7,
               "Unload leaves the box (0, 0, 0) and the meshes, and nothing to load");
        meshes.RecomputeBounds();
        // Back to the inside-out start, so that nothing left over from the query before can pass
        // for a new result.
        minimum = vekCoordinate(1e9, 1e9, 1e9);
        maximum = vekCoordinate(-1e9, -1e9, -1e9);
        meshes.vekDBObject::GetBoundingBox(minimum, maximum);
        Assert(116, minimum == vekCoordinate(0, 0, 0) && maximum == vekCoordinate(2, 4, 6),
               "RecomputeBounds should make the box anew from the meshes: " + Describe(maximum));
    }

    // A copy's meshes share the source's data: it stays alive while the copy uses it and
    // goes with the last mesh that holds it.
    void TestCopySharesData()
    {
        // Declared before the collections because the destructor of the tracked data writes to it.
        bool gone = false;
        std::unique_ptr<vekDBMeshCO> source = std::make_unique<vekDBMeshCO>("Source", nullptr);
        source->Add(MakeMesh("Body", MakeData(0, std::make_unique<TrackedMeshData>(gone))), true);
        source->GetPlacement().GetOrigin() = vekCoordinate(1, 2, 3);
        std::unique_ptr<vekDBMeshCO> copy = std::make_unique<vekDBMeshCO>("Copy", nullptr);
        copy->CopyFrom(*source);
        // Compares addresses, not contents: a separate copy with equal vertices would fail.
        const bool sameData = copy->GetCount() == 1 && copy->GetAt(0)->GetData() == source->GetAt(0)->GetData();
        Assert(120, sameData && SameText(copy->GetAt(0)->GetLabel(), "Body") &&
                        copy->GetPlacement().GetOrigin() == vekCoordinate(1, 2, 3),
               "The copy should have the source's mesh, sharing its data, and its placement");
        source.reset();
        // The flag is tested first, so the vertices are not touched if the data has already gone
        // with the source.
        Assert(121, !gone && copy->GetAt(0)->GetData()->GetVertexCount() == 3,
               "The shared mesh data must outlive the source collection while the copy holds it");
        copy.reset();
        Assert(122, gone, "The mesh data should go with the last mesh that holds it");

        bool borrowedGone = false;
        // Lives on the stack, so a mesh that deleted it would corrupt the program. The inner block
        // ends the mesh before the flag is checked, while the data itself is still alive.
        TrackedMeshData borrowed(borrowedGone);
        {
            vekDBMesh mesh("Borrowed");
            mesh.SetData(&borrowed, false);
        }
        Assert(123, !borrowedGone, "A borrowed store is not deleted by the mesh");

        vekDBMeshCO twice("Twice", nullptr);
        twice.Add(MakeMesh("Body", MakeData(0)), true);
        // CopyFrom adds to the meshes already there, so 1 becomes 2. The number to copy has to be
        // fixed before the first is added; a loop that followed the growing count would never end.
        twice.CopyFrom(twice);
        Assert(124, twice.GetCount() == 2 && twice.GetAt(1)->GetData() == twice.GetAt(0)->GetData(),
               "A collection copied into itself should end with its meshes twice, sharing their data");
    }

    void TestWriteModels()
    {
        vekUTestScratchFolder folder("meshco");
        const TestLoaders loaders;
        vekDBMeshCO meshes("Model", nullptr);
        meshes.SetModelFile(vekFileName("good.wrl"));
        meshes.LoadModel();
        const vekString path = folder / "model.mbm";
        Assert(130, meshes.WriteModels(path), "A loaded collection should write its mesh file");
        const vekString bytes = folder.ReadFile("model.mbm");
        // The count takes 4 bytes, then come one header, 3 vertices of 40 bytes and 5 indices of
        // 4, which is the header size plus 144. The mesh "Empty" adds nothing beyond its place in
        // the count.
        const int expected = 4 + vekMeshHeader::SIZE + 3 * 40 + 5 * 4;
        vekString message;
        message.Format("The file should hold the count 2 and one record with 5 indices: %d bytes, expected %d",
                       bytes.Length(), expected);
        // The count of meshes is at offset 0 and the record starts at 4, with its vertex count at
        // 8 and its index count at 12. The integer at 16 is tested for a single bit, so its other
        // bits may vary.
        Assert(131, bytes.Length() == expected && ReadInt(bytes, 0) == 2 && ReadInt(bytes, 4) == 30010 &&
                        ReadInt(bytes, 8) == 3 && ReadInt(bytes, 12) == 5 && (ReadInt(bytes, 16) & 0x20) != 0,
               message);

        vekDBMeshCO unloaded("Unloaded", nullptr);
        // Adding a mesh by hand does not make a collection loaded, so the write is refused
        // although there is something to write.
        unloaded.Add(MakeMesh("Body", MakeData(0)), true);
        Assert(132, !unloaded.WriteModels(folder / "unloaded.mbm") && !FileExists(folder / "unloaded.mbm"),
               "A collection that was not loaded writes nothing and says so");

        // Failed writes are reported and answered false, and leave no file behind.
        struct Case
        {
            const char* name;
            const char* what;
        };
        folder.MakeFolder("folder.mbm");
        const Case cases[] = {{"missing/model.mbm", "a file in a folder that does not exist"},
                              {"folder.mbm", "a folder in the way of the file"}};
        for (const Case& c : cases)
        {
            // The count covers the whole run, so it is taken just before the write. The check asks
            // only for an increase, not for a certain number of reports.
            const int reports = GetReportCount();
            const bool written = meshes.WriteModels(folder / c.name);
            Assert(133, !written && GetReportCount() > reports,
                   vekString("Writing ") + c.what + " should fail, be reported and answer false");
        }
        // Cleaning up after the failed write must not remove the folder that was in the way.
        Assert(134, !FileExists(folder / "missing/model.mbm") && DirectoryExists(folder / "folder.mbm"),
               "A failed write should leave nothing new behind");
    }

    // The path the modifier settles on for a model file "part.wrl", with or without its twin
    // "part.mbm", newer or older, and with or without a loader for it.
    void TestVRMLModifier()
    {
        vekUTestScratchFolder folder("vrml");
        struct Case
        {
            const char* base;     // the files are base + ".wrl" (the model) and base + ".mbm" (the twin)
            bool model;           // the model file exists
            bool twin;            // the twin exists
            // A negative age makes the twin newer: -10 sets its time to now + 10, and 10 sets it
            // to now - 10.
            long long twinAge;    // seconds the twin is older than the model file
            bool loaders;
            // What SetPath returns: 0 when a usable file was found, 2 when neither exists.
            int status;
            const char* result;   // the suffix of the path settled on
            bool converted;       // the loader ran
            const char* what;
        };
        // All rows share one folder, so each has its own base name and cannot meet files left by
        // another. The end of the name also picks the test loader: "egood" and "fgood" load,
        // "gbad" fails.
        const Case cases[] = {
            {"a", true, true, -10, false, 0, "mbm", false, "a newer twin is taken as it is"},
            {"b", true, true, 0, false, 0, "mbm", false, "a twin of the same time is taken as it is"},
            {"c", false, true, 0, false, 0, "mbm", false, "a twin without its model file is taken"},
            {"d", false, false, 0, false, 2, "wrl", false, "neither file: not found"},
            {"e", true, false, 0, false, 0, "wrl", false, "no loader: the model file itself"},
            {"egood", true, false, 0, true, 0, "mbm", true, "a loadable model file gets its twin made"},
            {"fgood", true, true, 10, true, 0, "mbm", true, "an older twin is made anew"},
            {"gbad", true, false, 0, true, 0, "wrl", true, "a model that does not load: the model file"},
        };
        // Fixed, so that the age between the two files is exact and does not depend on the clock
        // or on how fast the files are written.
        const long long now = 1700000000;
        for (const Case& c : cases)
        {
            const vekString model = vekString(c.base) + ".wrl";
            const vekString twin = vekString(c.base) + ".mbm";
            if (c.model)
            {
                folder.WriteFile(model, "#VRML V2.0 utf8\n");
                // Set after the writing, which would itself give the file the current time.
                folder.SetModificationTime(model, now);
            }
            if (c.twin)
            {
                // This text is no mesh file, yet rows a to c expect the twin to be taken, so the
                // choice rests on which files exist and their times, not on the contents.
                folder.WriteFile(twin, "old twin");
                folder.SetModificationTime(twin, now - c.twinAge);
            }
            // Held by pointer so that a row can do without it. It goes at the end of each pass,
            // which leaves the next row without a factory.
            std::unique_ptr<TestLoaders> loaders;
            if (c.loaders)
                loaders = std::make_unique<TestLoaders>();
            s_loaderRuns = 0;
            vekPathListModifierVRML modifier;
            const int status = modifier.SetPath(folder / model);
            const vekString expected = folder / (vekString(c.base) + "." + c.result);
            vekString message;
            message.Format("%s: status %d (expected %d), path %s, loader runs %d", c.what, status, c.status,
                           modifier.GetPath().GetString(), s_loaderRuns);
            // Whether the loader ran is compared apart from the path, because "gbad" runs it and
            // still ends with the model file.
            Assert(140, status == c.status && SameText(modifier.GetPath(), expected) && (s_loaderRuns != 0) == c.converted,
                   message);
        }
        // Reads the twin that the row "egood" left in the folder and looks for the same start as
        // in check 131: two meshes, then the first record.
        const vekString made = folder.ReadFile("egood.mbm");
        Assert(141, ReadInt(made, 0) == 2 && ReadInt(made, 4) == 30010, "The made twin should be a mesh file");

        // The twin cannot be written (a folder stands in its place): the model file is used,
        // not the twin that was never made.
        folder.WriteFile("hgood.wrl", "#VRML V2.0 utf8\n");
        folder.MakeFolder("hgood.mbm");
        // Installed only after the loop, as the objects made there set the factory to null when
        // they go.
        const TestLoaders loaders;
        vekPathListModifierVRML modifier;
        const int status = modifier.SetPath(folder / "hgood.wrl");
        Assert(142, status == 0 && SameText(modifier.GetPath(), folder / "hgood.wrl"),
               "A twin that could not be written should leave the model file as the path: " + modifier.GetPath());
        ModelModifier direct;
        direct.SetModel(folder / "hgood.wrl");
        // The model loads, so the only thing that can fail is the writing into a folder that does
        // not exist. The answer must reflect the written file and not just the load.
        Assert(143, !direct.Convert(folder / "missing/hgood.mbm") && !FileExists(folder / "missing/hgood.mbm"),
               "Convert of a loadable model should answer false when nothing was written");
    }

    void TestProperties()
    {
        vekDBMeshCO meshes("Model", nullptr);
        meshes.GetPlacement().GetOrigin() = vekCoordinate(1, 2, 3);
        meshes.Add(MakeMesh("Body", MakeData(0)), true);
        vekUTestDataSaver saver("Model");
        meshes.WriteProperties(saver);
        const vekUTestDataNode& root = saver.GetRoot();
        const int max = PositionOf(root, "MaxPoint");
        const int min = PositionOf(root, "MinPoint");
        const vekUTestDataNode* file = root.FindChild("File");
        const vekUTestDataNode* translation = root.FindChild("Translation");
        // PositionOf gives 0 for a missing name, so both are tested for that before their order is
        // compared; otherwise a missing MaxPoint would count as coming first.
        Assert(150, max != 0 && min != 0 && max < min,
               "MaxPoint should be written before MinPoint");
        // No model file is named in this test, so the node must be present but empty. The pointers
        // are tested before use, and the "3" is the Z of the origin set above.
        Assert(151, file != nullptr && file->GetText().IsEmpty() && translation != nullptr &&
                        translation->FindChild("Z") != nullptr && SameText(translation->FindChild("Z")->GetText(), "3"),
               "Without a File child the file is written empty; the translation is the placement's origin");
        // A missing node becomes an empty string, which fails the comparison instead of using a
        // null pointer.
        AssertText(152, root.FindChild("Type") != nullptr ? root.FindChild("Type")->GetText() : vekString(), "Model",
                   "The written type");
    }
};

VEK_REGISTER_UTEST(vekDBMeshCOUTest);
