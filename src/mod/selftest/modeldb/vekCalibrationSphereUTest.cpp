// The calibration sphere: its defaults, its values kept by the manager through the tree
// XML and through a saved session (the stalk direction not normalised), its configuration
// file (either spelling of the stalk clearance; a bad value in either section is reported
// and changes nothing), its bounding box and validity, and a
// saved part whose type names no kind, which is reported and not made a sphere.

#include "vekCalPartMGR.h"
#include "vekCalibrationSphere.h"
#include "vekErrorMGR.h"
#include "vekFileName.h"
#include "vekPathUtils.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUserContextCO.h"
#include "vekUserContextEx.h"

#include <memory>

// Checks a calibration sphere: saving and loading through the manager, defaults, configuration
// files, bounding box, and a saved part of an unknown kind. SetValues and CheckValues form a pair
// that holds the same numbers, one writing them and the other expecting them back. The defaults
// checked in TestDefaults are also what TestConfigFile expects to find after a file is refused or
// leaves a value out, so a changed default affects both. Messages are gathered in the static
// vekErrorMGR list, which is emptied before each step that searches it.
class vekCalibrationSphereUTest : public vekUTest
{
public:
    // Puts the test's own folder in front of the name, so "Missing.cfg" becomes
    // vekCalibrationSphereUTest, the path separator, then Missing.cfg, before the base class
    // completes the path.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekCalibrationSphereUTest");
        file += GetPathSeparator();
        file += name;
        // The call must name the base class; without that it would call this override again
        // without end.
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        TestPersistence();
        TestDefaults();
        TestConfigFile();
        TestGeometry();
        TestUnknownType();
        return HasPassed();
    }

private:
    // The direction (4, 7, 3) is deliberately far from unit length: its length is the root of 74,
    // about 8.6. If it were normalised on the way, about (0.47, 0.81, 0.35) would come back and
    // CheckValues would fail. Numbers changed here must be changed there too.
    void SetValues(vekCalibrationSphere& sphere)
    {
        sphere.SetStalkClearance(23.23);
        sphere.SetSphereRadius(6.33);
        sphere.SetStalkRadius(2.445);
        sphere.SetStalkDirection(vekVector(4, 7, 3));
    }

    // Uses six assertion numbers from first on, so a call with 2 takes 2 to 7 and one with 10
    // takes 10 to 15; a new check here must not run into the caller's next number. A null sphere
    // is allowed and makes the checks fail, with no access through the pointer.
    void CheckValues(int first, const vekCalibrationSphere* sphere, const char* how)
    {
        const bool found = sphere != nullptr;
        vekString prefix(how);
        AssertText(first, found ? sphere->GetName() : vekString(), "TestSphere", prefix + ": Serialized Name didn't match local set.");
        AssertText(first + 1, found ? sphere->GetType() : vekString(), "Sphere",
                   prefix + ": Serialized Type didn't match vekDB_SD_SPHERE.");
        Assert(first + 2, found && sphere->GetStalkClearance() == 23.23, prefix + ": Serialized StalkClearance didn't match local set.");
        Assert(first + 3, found && sphere->GetSphereRadius() == 6.33, prefix + ": Serialized SphereRadius didn't match local set.");
        Assert(first + 4, found && sphere->GetStalkRadius() == 2.445, prefix + ": Serialized StalkRadius didn't match local set.");
        Assert(first + 5, found && sphere->GetStalkDirection() == vekVector(4, 7, 3),
               prefix + ": Serialized StalkDirection didn't match local set.");
    }

    void TestPersistence()
    {
        vekCalPartMGR manager;
        vekUserContextCO::GetGlobal().Reset();
        auto owned = std::make_unique<vekCalibrationSphere>("TestSphere", &manager);
        // The pointer is kept because owned is null after the move; the manager owns the sphere
        // from then on.
        vekCalibrationSphere* sphere = owned.get();
        sphere->CreateDisplayProperties();
        manager.AddChild(std::move(owned));
        vekUserContextEx context;
        context.GetContext().Add(static_cast<vekEquipment*>(sphere), false);
        SetValues(*sphere);
        // No UpdateDisplay call is made before this, so the setters themselves must have written
        // the nodes. J is the second component of (4, 7, 3), hence 7.
        Assert(1, sphere->GetChildDouble("Type specific parameters/Stalk Direction J", 0) == 7,
               "The setters write the property nodes");

        vekUTestDataSaver tree("vekXMLTree");
        manager.WriteProperties(tree);
        vekCalibrationSphere* found = dynamic_cast<vekCalibrationSphere*>(manager.FindPart("TestSphere"));
        CheckValues(2, found, "Tree XML");

        vekUTestDataSaver saver("Session");
        saver.SaveAll(manager);
        vekCalPartMGR loaded;
        {
            // The reader and the session live only inside this block, so the loaded sphere has to
            // stand on its own when it is examined.
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            loaded.Load(session);
        }
        found = dynamic_cast<vekCalibrationSphere*>(loaded.FindPart("TestSphere"));
        CheckValues(10, found, "Session");
        // The qualified calls compare the GUID held by the vekEquipment base on both sides.
        Assert(16, found != nullptr && found->vekEquipment::GetGUID() == sphere->vekEquipment::GetGUID(),
               "A sphere loaded from the session keeps its identity");
        // CreateDisplayProperties is not called here for the loaded sphere, so the load has to
        // build the nodes and fill them in.
        Assert(17, found != nullptr && found->GetChildDouble("Type specific parameters/Sphere Radius", 0) == 6.33,
               "A loaded sphere builds its property nodes");
        // The second manager was built separately, so its GUID can only match if the load takes
        // over the saved one.
        Assert(18, loaded.GetGUID() == manager.GetGUID(), "The manager's GUID comes back");
    }

    void TestDefaults()
    {
        vekCalibrationSphere sphere("Sphere", nullptr);
        Assert(20, sphere.GetType() == "Sphere" && sphere.GetSphereRadius() == 0 && sphere.GetStalkClearance() == 7 &&
                       sphere.GetStalkRadius() == 5 && sphere.GetStalkDirection() == vekVector(0, 0, 1) &&
                       sphere.GetNumberOfTouchPoints() == 5,
               "A new sphere: type Sphere, radius 0, clearance 7, stalk radius 5, direction (0, 0, 1), 5 points");
        // The radius starts at 0, so a new sphere stays invalid until it gets one; TestGeometry
        // checks the valid case with a radius of 10.
        Assert(21, !sphere.IsValid(), "A sphere without a radius is not valid");
        Assert(22, sphere.GetApproachDistance() == 10 && sphere.GetHeightOffBed() == 170 && !sphere.GetLocated(),
               "A new sphere has the base's defaults");
    }

    void TestConfigFile()
    {
        struct Row
        {
            const char* file;
            double radius;
            double clearance;
            const char* message;
        };
        // The clearance of 7 in the first row is the default of a new sphere. The last row settles
        // which spelling wins when a file holds both, so the order of lookup is part of the
        // expected behaviour.
        const Row rows[] = {
            {"GeneralOnly.cfg", 12.5, 7, "Only section General: the Custom defaults"},
            {"SavedName.cfg", 9, 11.5, "The clearance under its saved name StalkClearance is read"},
            {"BothNames.cfg", 12.5, 3.5, "With both names, \"Stalk Clearance\" is read"},
        };
        for (const Row& row : rows)
        {
            // A new sphere for each file, so a value that one file sets cannot hide that the next
            // one lacks it.
            vekCalibrationSphere sphere("Sphere", nullptr);
            const bool read = sphere.LoadFromConfigFile(GetDataFilePath(row.file));
            Assert(30, read && sphere.GetSphereRadius() == row.radius && sphere.GetStalkClearance() == row.clearance &&
                           sphere.GetStalkRadius() == 5 && sphere.GetStalkDirection() == vekVector(0, 0, 1),
                   row.message);
        }
        // The texts fail in different ways: a radius that is not a number, a direction with two
        // components instead of three, and another kind of part. Each also holds a good
        // Approach=3, and the second a good radius of 9, so values applied before the whole file
        // was accepted would be noticed.
        const char* const bad[] = {
            "[General]\nType=Sphere\nApproach=3\n\n[Custom]\nSphereRadius=big\n",
            "[General]\nType=Sphere\nApproach=3\n\n[Custom]\nSphereRadius=9\nStalkDirection=0 1\n",
            "[General]\nType=Plate\nApproach=3\n",
        };
        for (const char* text : bad)
        {
            const vekTmpUTestFile file(this, "vekCalibrationSphereUTest.cfg");
            file.WriteText(text);
            vekCalibrationSphere sphere("Sphere", nullptr);
            vekErrorMGR::ClearErrors();
            // The load comes first in the && chain, so the later terms see the sphere as the
            // refused file left it: approach 10, radius 0 and direction (0, 0, 1), as in a new
            // sphere. The message must name the file.
            Assert(32, !sphere.LoadFromConfigFile(file) && sphere.GetApproachDistance() == 10 &&
                           sphere.GetSphereRadius() == 0 && sphere.GetStalkDirection() == vekVector(0, 0, 1) &&
                           sphere.GetType() == "Sphere" &&
                           vekErrorMGR::GetErrorMessages().Find("vekCalibrationSphereUTest.cfg") >= 0,
                   vekString("A bad file is reported and changes nothing: ") + text);
        }
        vekErrorMGR::ClearErrors();
        vekCalPartMGR manager;
        // The sphere is requested through the manager this time, and the children are counted
        // after the attempt, so a sphere left behind by the failed read would be found.
        Assert(31, manager.CreateSphereFromFile(vekFileName(GetDataFilePath("Missing.cfg"))) == nullptr &&
                       manager.GetChildren().GetCount() == 0 && vekErrorMGR::GetErrorMessages().Find("Missing.cfg") >= 0,
               "A configuration file that does not exist is reported and makes no sphere");
        vekErrorMGR::ClearErrors();
    }

    void TestGeometry()
    {
        vekCalibrationSphere sphere("Sphere", nullptr);
        sphere.SetSphereRadius(10);
        sphere.UpdateGeometry();
        // The empty box is turned inside out, with the minimum at 1e9 and the maximum at -1e9, so
        // the first point within that range that is merged into it replaces both corners.
        Assert(40, sphere.GetMinimum() == vekCoordinate(1e9, 1e9, 1e9) && sphere.GetMaximum() == vekCoordinate(-1e9, -1e9, -1e9),
               "An unlocated sphere has the empty bounding box");
        sphere.SetLocated(vekCoordinate(0, 0, 0), "Tool");
        // The box is worked out again after the sphere is located, as the one from the first call
        // was still empty.
        sphere.UpdateGeometry();
        // With the centre at the origin and radius 10, x and y run from -10 to 10 and z reaches 10
        // at the top. The stalk extends against its direction (0, 0, 1), down to 0 - 50 = -50, and
        // its radius of 5 adds nothing to the width.
        Assert(41, sphere.GetMinimum() == vekCoordinate(-10, -10, -50) && sphere.GetMaximum() == vekCoordinate(10, 10, 10),
               "A located sphere's box covers the sphere and 50 units of stalk");
        Assert(42, sphere.IsValid(), "A sphere with a radius is valid");
    }

    void TestUnknownType()
    {
        // The saved session is built by hand, since a manager would not write a part of an unknown
        // kind. The root must outlive the reader that works on it.
        vekUTestDataNode root("Session");
        vekUTestDataNode* element = root.AddChild("vekCalPartMGR");
        element->AddChild("GUID")->SetText("{00000000-0000-0000-0000-000000000001}");
        vekUTestDataNode* part = element->AddChild("vekCalibrationPart");
        part->SetAttribute("name", "Odd");
        part->SetAttribute("type", "Cube");
        vekErrorMGR::ClearErrors();
        vekCalPartMGR manager;
        vekUTestDataLoader reader(root);
        vekSessionLoader session(&reader);
        manager.Load(session);
        // Loading goes on past the odd part without adding anything, and the message must quote
        // the type word Cube so that the entry can be found in the saved data.
        Assert(50, manager.GetChildren().GetCount() == 0 && vekErrorMGR::GetErrorMessages().Find("Cube") >= 0,
               "A saved part whose type names no kind is reported and not made a sphere");
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekCalibrationSphereUTest);
