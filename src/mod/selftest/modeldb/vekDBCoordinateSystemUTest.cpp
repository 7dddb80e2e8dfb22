// Stored coordinate systems and their manager on real XML files in the test data folder:
// loading, adding a node directly, adding and editing through the manager, copying, saving
// and reloading, and the I++ angle normalisation; then what must not go wrong: loading twice
// keeps one copy of each system, a manager without systems leaves an existing file alone
// (only deleting the last system removes it), a system without Origin or Rotation fails
// cleanly, a wrong root is refused, a missing saver or loader factory is reported, and drops
// of a name already held are refused.

#include "vekCallbackInfo.h"
#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekDBCoordinateSystem.h"
#include "vekDBCoordinateSystemMGR.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDlgCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekIPPCoordinateSystem.h"
#include "vekListener.h"
#include "vekTmpUTestFile.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// One system as a check expects to read it back. Angles are given as GetEulerAngles returns them,
// so a system set with -90 is expected with 270.
struct Expected
{
    const char* name;
    double x, y, z;
    double theta, psi, phi;
};

// The tolerance is absolute. Angles pass through a rotation and back, so exact equality would be
// too strict for them. A NaN compares false and so fails the check.
bool Within(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// The checks build their message before Assert is called, so this runs even when a check holds and
// has to accept null, which ChildAt can return.
vekString Describe(const vekCoordinateSystem* system)
{
    if (system == nullptr)
        return "no system";
    double t = 0, p = 0, f = 0;
    vekIPPCoordinateSystem::GetEulerAngles(*system, &t, &p, &f, false);
    vekString text;
    text.Format("%s (%.12g, %.12g, %.12g) angles (%.12g, %.12g, %.12g)", system->GetName().GetString(),
                system->GetOrigin().GetX(), system->GetOrigin().GetY(), system->GetOrigin().GetZ(), t, p, f);
    return text;
}

// Compares a coordinate read from the tree within the tolerance, where Matches asks for exact
// origin values.
bool NearCoordinate(const vekCoordinate& p, double x, double y, double z)
{
    return Within(p.GetX(), x) && Within(p.GetY(), y) && Within(p.GetZ(), z);
}

// Name and origin must be equal exactly, the name with its case; the angles may differ by the
// tolerance of Within. Null is no match, so callers can pass ChildAt directly.
bool Matches(const vekCoordinateSystem* system, const Expected& e)
{
    if (system == nullptr)
        return false;
    // No expected angle is -1, so angles left unset by the call cannot pass as a match by chance.
    double t = -1, p = -1, f = -1;
    vekIPPCoordinateSystem::GetEulerAngles(*system, &t, &p, &f, false);
    const vekCoordinate& o = system->GetOrigin();
    return system->GetName().CompareWithCase(e.name) && o.GetX() == e.x && o.GetY() == e.y && o.GetZ() == e.z &&
           Within(t, e.theta) && Within(p, e.psi) && Within(f, e.phi);
}

// Answers null when the node at the position is no vekDBCoordinateSystem. Matches and Describe
// both accept that, but a caller that dereferences the result needs a preceding check on the
// child.
vekDBCoordinateSystem* ChildAt(vekDBCoordinateSystemMGR& manager, int position)
{
    vekTreeIT it(&manager.GetChildren(), vekDBTYPE_ALL, 2);
    return dynamic_cast<vekDBCoordinateSystem*>(it.GetAt(position));
}

// Stands in for the program's dialogs: answers the clone dialog with a name and OK, and the
// delete question with the answer it is given; remembers what it was asked.
struct DialogAnswers
{
    // Answer is a static function without an object, so the prepared answer and the record live in
    // static members. They outlast a test, so whoever uses them sets or clears them first.
    static int s_deleteAnswer;
    static std::vector<int> s_ids;
    static vekString s_lastText;
    static int32_t Answer(vekCallbackInfo& info)
    {
        s_ids.push_back(info.GetId());
        s_lastText = info.GetText();
        if (info.GetId() == 102)
        {
            // The callback receives the base class; the name can be returned only through the
            // dialog's own type. The text stored in s_lastText is overwritten by each further
            // call.
            if (auto* dialog = dynamic_cast<vekDlgCallbackInfo*>(&info))
                dialog->SetReturn("Cloned");
            return 1;
        }
        // An id other than the clone dialog and the delete question is recorded and answered with
        // 0.
        return info.GetId() == 10016 ? s_deleteAnswer : 0;
    }
};
int DialogAnswers::s_deleteAnswer = 0;
std::vector<int> DialogAnswers::s_ids;
vekString DialogAnswers::s_lastText;

// Keeps the ids in order of arrival, so a test can compare the whole sequence and notice an extra
// or missing notification as well as a wrong one.
class RecordingListener : public vekListener
{
public:
    std::vector<int> m_codes;
    void OnNotify(vekCallbackInfo& info) override { m_codes.push_back(info.GetId()); }
};

// Serves two purposes. As input it has a lower-case root, a complete system and a nameless one
// that gives just X, so it reads as (4, 0, 0) with angles 0. As reference text it shows whether a
// file was left alone, because it is compared character for character after a save that should
// write nothing.
const char* const TWO_SYSTEMS = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<coordinatesystems>\n"
                                "  <CoordinateSystem><Name>First</Name><Origin><X>1</X><Y>2</Y><Z>3</Z></Origin>"
                                "<Rotation><Theta>10</Theta><Psi>20</Psi><Phi>30</Phi></Rotation></CoordinateSystem>\n"
                                "  <Anything><Origin><X>4</X></Origin><Rotation/></Anything>\n"
                                "</coordinatesystems>\n";
} // namespace

class vekDBCoordinateSystemUTest : public vekUTest
{
public:
    // The scenario comes first because it shows whether loading works at all. If it finds no
    // system, the other tests are skipped, as they would fail for the same reason.
    bool Run() override
    {
        // The managers work in the scratch folder, on a copy of the prepared systems.
        const vekTmpUTestFile systems(this, "CoordinateSystems.xml");
        Assert(90, systems.CopyFrom(this, "CoordinateSystems.xml"), "The prepared coordinate systems must be copied");
        if (RunScenario())
        {
            TestLoadingTwice();
            TestRootNames();
            TestMalformedSystems();
            TestEmptyManagerKeepsFile();
            TestDeleteAndListeners();
            TestDrop();
            TestMissingFactories();
            TestWrittenAngles();
            TestDialogs();
        }
        return HasPassed();
    }

private:
    // Each manager here is given this folder and then a file name of its own, so the tests do not
    // write over each other's files.
    vekString Folder() { return GetScratchFilePath(""); }

    // Works through one manager, a, which grows from the one loaded system to three, and reads the
    // result back with a second manager, e. The steps build on each other, so their order matters.
    // False means that nothing was loaded; a later check that fails is recorded by Assert and
    // still gives true.
    bool RunScenario()
    {
        vekDBCoordinateSystemMGR a(Folder());
        // No file name is set here, so the load depends on the manager's default name finding the
        // copy made in Run.
        a.LoadFile();
        if (a.GetChildren().GetCount() == 0)
        {
            Assert(0, false, "No coordinate systems in manager, is DataLoaderSelector set?");
            return false;
        }
        vekTmpUTestFile output(this, "CoordinateSystemsOUTPUT.xml");
        // Changed after loading, so that later saves go to the output file and the copied input
        // keeps its one system for TestLoadingTwice.
        a.SetFileName("CoordinateSystemsOUTPUT.xml");

        const Expected loaded{"TestCoordinateSystem", 10, 20, 30, 40, 50, 60};
        Assert(1, a.GetChildren().GetCount() == 1 && Matches(ChildAt(a, 0), loaded),
               "Load from file failed: " + Describe(ChildAt(a, 0)));

        // AddChild gets the raw pointer after release; b is kept to edit the node while it is
        // already in the tree.
        auto made = std::make_unique<vekDBCoordinateSystem>(vekString("TestCoordinateSystem2"));
        vekDBCoordinateSystem* b = made.get();
        a.AddChild(made.release());
        b->SetSelected(false);
        vekCallbackInfo info(10, static_cast<vekTree*>(b));
        a.NotifyListeners(info);
        b->SetOrigin(vekCoordinate(11, 21, 31));
        // The angle -90 is expected back as 270, which is -90 + 360.
        vekIPPCoordinateSystem::SetEulerAngles(*b, 45, 90, -90);
        const Expected second{"TestCoordinateSystem2", 11, 21, 31, 45, 90, 270};
        Assert(2, Matches(ChildAt(a, 1), second),
               "Add / Edit new vekDBCoordinateSystem failed: " + Describe(ChildAt(a, 1)));
        // Neither adding the node, nor the notification, nor the edits through b may write the
        // file. This has to be checked before the next edit through the manager, which does write
        // it.
        Assert(3, !FileExists(output), "A node appended directly should not be saved by itself");

        vekCoordinateSystem c(vekString("vekCoordinateSystem"));
        c.SetOrigin(vekCoordinate(50, 100, 150));
        vekIPPCoordinateSystem::SetEulerAngles(c, 90, 45, 180);
        // The manager holds no system of this name, so the edit adds a third child. There is no
        // call to SaveFile in this scenario: the file that e reads below comes from this edit, and
        // it must also contain the second system, which was appended directly.
        a.EditCoordinateSystem(c.GetName(), c);
        const Expected third{"vekCoordinateSystem", 50, 100, 150, 90, 45, 180};
        Assert(4, a.GetChildren().GetCount() == 3 && Matches(ChildAt(a, 2), third),
               "Add existing vekCoordinateSystem failed: " + Describe(ChildAt(a, 2)));

        // Starts with another name, so the check on the label shows that Assign replaces the name
        // and the label together. The source is dereferenced, which relies on the third child
        // being there.
        vekDBCoordinateSystem d(vekString("fred"));
        d.Assign(*ChildAt(a, 2));
        Assert(5, Matches(&d, third) && d.GetLabel().CompareWithCase("vekCoordinateSystem"),
               "Copying (=) vekCoordinateSystem failed: " + Describe(&d));
        vekDBCoordinateSystem g(vekString("g"));
        // Assigns from the plain system type, not from a database node. Besides the values, the
        // property nodes must follow, which is why the origin is also read through
        // GetChildCoordinate.
        g = c;
        Assert(6,
               Matches(&g, third) && g.GetDefaultOrder().CompareWithCase("XYZr") &&
                   NearCoordinate(g.GetChildCoordinate("Origin"), 50, 100, 150),
               "Assigning a plain system should take its values, its order \"XYZr\" and show its origin; order was " +
                   g.GetDefaultOrder());

        // A separate manager has no children of its own, so what it holds after loading can come
        // only from the file.
        vekDBCoordinateSystemMGR e(Folder());
        e.SetFileName("CoordinateSystemsOUTPUT.xml");
        e.LoadFile();
        Assert(7,
               e.GetChildren().GetCount() == 3 && Matches(ChildAt(e, 0), loaded) && Matches(ChildAt(e, 1), second) &&
                   Matches(ChildAt(e, 2), third),
               "Save test failed: the reloaded systems should be the three saved, in order; second was " +
                   Describe(ChildAt(e, 1)));

        // Editing a system the manager holds changes it in place and adds none.
        vekCoordinateSystem moved(vekString("other"));
        moved.SetOrigin(vekCoordinate(-1, -2, -3));
        // The name in the first argument selects the child and stays: the system passed is called
        // "other", yet the child keeps "TestCoordinateSystem2". The rotation is replaced too, so
        // 45, 90, 270 become 0, 0, 0 because moved was never turned.
        a.EditCoordinateSystem("TestCoordinateSystem2", moved);
        const Expected edited{"TestCoordinateSystem2", -1, -2, -3, 0, 0, 0};
        Assert(8, a.GetChildren().GetCount() == 3 && Matches(ChildAt(a, 1), edited),
               "Editing by an existing name should change that child: " + Describe(ChildAt(a, 1)));

        TestAngleNormalisation();
        return true;
    }

    // Sets angles on a plain system and reads back the equivalent ones: Theta comes back within 0
    // to 180, and the other two absorb the change.
    void TestAngleNormalisation()
    {
        struct Row
        {
            // Both arrays hold Theta, Psi and Phi in that order.
            double set[3];
            double expected[3];
            const char* message;
        };
        // In the first row Theta is 180, where just the difference of the other two counts, so Psi
        // becomes 0 and Phi 90 - 30 = 60. In the second, Theta 270 becomes 360 - 270 = 90, and
        // both others turn by 180: 45 to 225 and 60 to 240. In the third, -90 becomes 270.
        const Row rows[] = {
            {{180, 30, 90}, {180, 0, 60}, "X rotation == 180.0 test failed"},
            {{270, 45, 60}, {90, 225, 240}, "X rotation > 180.0 test failed"},
            {{45, 90, -90}, {45, 90, 270}, "A negative angle should come back in [0, 360]"},
        };
        // The rows take checks 10 to 12; a further row takes the next number, and the next one in
        // use is 19.
        int check = 10;
        for (const Row& row : rows)
        {
            vekCoordinateSystem f(vekString("vekCoordinateSystem"));
            vekIPPCoordinateSystem::SetEulerAngles(f, row.set[0], row.set[1], row.set[2]);
            double t = -1, p = -1, phi = -1;
            vekIPPCoordinateSystem::GetEulerAngles(f, &t, &p, &phi, false);
            vekString message;
            message.Format("%s: got (%.12g, %.12g, %.12g)", row.message, t, p, phi);
            Assert(check++, Within(t, row.expected[0]) && Within(p, row.expected[1]) && Within(phi, row.expected[2]),
                   message);
        }
    }

    void TestLoadingTwice()
    {
        // If the class is not registered, record is null, made stays empty and the cast gives
        // null, so check 19 fails without a dereference.
        const vekClassInfo* record = vekClassInfo::Find("vekDBCoordinateSystemMGR");
        std::unique_ptr<vekClassBase> made(record != nullptr ? record->CreateObject() : nullptr);
        const auto* registered = dynamic_cast<const vekDBCoordinateSystemMGR*>(made.get());
        Assert(19, registered != nullptr && registered->GetFileName().IsEmpty() && registered->GetRenderDB() == 0,
               "The manager should be made by name from the class registry, with no file name yet");

        // Reads the default file again, which still holds one system because the scenario saved
        // under another name.
        vekDBCoordinateSystemMGR manager(Folder());
        manager.LoadFile();
        manager.LoadFile();
        Assert(20, manager.GetChildren().GetCount() == 1,
               "Loading the file twice should keep one copy of its system, not add it again");
    }

    // One manager reads both files, so this also shows that a refused load leaves it usable.
    void TestRootNames()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsROOT.xml");
        // The system inside is complete, so the root's name is the one reason for refusing the
        // file.
        file.WriteText("<?xml version=\"1.0\"?>\n<Systems><CoordinateSystem><Name>X</Name><Origin/><Rotation/>"
                       "</CoordinateSystem></Systems>\n");
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsROOT.xml");
        Assert(21, !manager.LoadFile() && manager.GetChildren().GetCount() == 0,
               "A file whose root is not CoordinateSystems should be refused without adding a system");

        file.WriteText("<?xml version=\"1.0\"?>\n<coordinatesystems><CoordinateSystem><Name>Lower</Name>"
                       "<Origin><X>1</X></Origin><Rotation/></CoordinateSystem></coordinatesystems>\n");
        // Y and Z are absent and Rotation is empty; all of them are expected as 0.
        const Expected lower{"Lower", 1, 0, 0, 0, 0, 0};
        Assert(22, manager.LoadFile() && manager.GetChildren().GetCount() == 1 && Matches(ChildAt(manager, 0), lower),
               "A root named in lower case should be read; missing values stay 0: " + Describe(ChildAt(manager, 0)));
    }

    // Each row uses two checks, one for the result and one for the report: 23 and 24 without
    // Origin, 25 and 26 without Rotation. Check 27 then follows for names.
    void TestMalformedSystems()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsBAD.xml");
        struct Row
        {
            const char* missing;
            const char* element;
        };
        const Row rows[] = {
            {"Origin", "<CoordinateSystem><Name>Bad</Name><Rotation><Theta>5</Theta></Rotation></CoordinateSystem>"},
            {"Rotation", "<CoordinateSystem><Name>Bad</Name><Origin><X>5</X></Origin></CoordinateSystem>"},
        };
        int check = 23;
        for (const Row& row : rows)
        {
            // The incomplete system is placed before the good one, so the load has to go on after
            // the failure. With the order reversed, a reader that stopped at the first error would
            // pass.
            vekString text = "<?xml version=\"1.0\"?>\n<CoordinateSystems>";
            text += row.element;
            text += "<CoordinateSystem><Name>Good</Name><Origin><X>7</X><Y>8</Y><Z>9</Z></Origin>"
                    "<Rotation><Theta>40</Theta><Psi>50</Psi><Phi>60</Phi></Rotation></CoordinateSystem>"
                    "</CoordinateSystems>\n";
            file.WriteText(text);
            vekDBCoordinateSystemMGR manager(Folder());
            manager.SetFileName("CoordinateSystemsBAD.xml");
            // Errors are cleared before the load, so that the report checked below can come only
            // from this load.
            vekErrorMGR::ClearErrors();
            const bool read = manager.LoadFile();
            const Expected good{"Good", 7, 8, 9, 40, 50, 60};
            Assert(check++, !read && manager.GetChildren().GetCount() == 1 && Matches(ChildAt(manager, 0), good),
                   vekString("A system without ") + row.missing +
                       " should be left out, the next one read intact and the load answered false; first was " +
                       Describe(ChildAt(manager, 0)));
            Assert(check++, !vekErrorMGR::GetErrorMessages().IsEmpty(),
                   vekString("A system without ") + row.missing + " should be reported");
        }
        // The errors provoked above are expected and must not remain for later tests.
        vekErrorMGR::ClearErrors();

        vekTmpUTestFile any(this, "CoordinateSystemsANY.xml");
        any.WriteText(TWO_SYSTEMS);
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsANY.xml");
        const Expected first{"First", 1, 2, 3, 10, 20, 30};
        const Expected unnamed{"TempName", 4, 0, 0, 0, 0, 0};
        Assert(27,
               manager.LoadFile() && manager.GetChildren().GetCount() == 2 && Matches(ChildAt(manager, 0), first) &&
                   Matches(ChildAt(manager, 1), unnamed),
               "Every child of the root is a system whatever its name; one without Name is \"TempName\": " +
                   Describe(ChildAt(manager, 1)));
    }

    // The manager is deliberately not loaded: it has no children although its file holds two
    // systems. A save that wrote its state would lose them.
    void TestEmptyManagerKeepsFile()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsKEEP.xml");
        file.WriteText(TWO_SYSTEMS);
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsKEEP.xml");
        manager.SaveFile();
        Assert(30, file.ReadText().CompareWithCase(TWO_SYSTEMS),
               "Saving a manager without systems should leave an existing file as it is");
    }

    void TestDeleteAndListeners()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsDEL.xml");
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsDEL.xml");
        RecordingListener listener;
        // The qualified name selects the Add of the listener collection. The manager now refers to
        // a local object, so the listener is removed again at the end, before it is destroyed.
        manager.vekListenerCO::Add(&listener);
        vekCoordinateSystem system(vekString("One"));
        vekDBCoordinateSystem* one = manager.AddCoordinateSystem("One", system);
        // The file is read only when it exists, since the conditions are evaluated from left to
        // right.
        Assert(31, one != nullptr && FileExists(file) && file.ReadText().Find("<Name>One</Name>") >= 0,
               "Adding a system should write the file with it");
        one->SetOrigin(vekCoordinate(3, 3, 3));
        // Changed is what announces the edit made by SetOrigin. The second manager then reads the
        // file, because the first one's own children would show the new origin even if nothing had
        // been saved.
        one->Changed();
        vekDBCoordinateSystemMGR reader(Folder());
        reader.SetFileName("CoordinateSystemsDEL.xml");
        reader.LoadFile();
        Assert(32, Matches(ChildAt(reader, 0), {"One", 3, 3, 3, 0, 0, 0}), "A changed system should be saved at once");
        // The node is no longer the manager's child after this, so the pointer one is not used
        // again.
        one->Delete();
        Assert(33, manager.GetChildren().GetCount() == 0 && !FileExists(file),
               "Deleting the last system should remove it and the file");
        // One add, one change and one delete were made, and the whole sequence is compared, so a
        // repeated notification fails too.
        const std::vector<int> expected{10025, 10, 10007};
        Assert(34, listener.m_codes == expected, "The listeners should hear 10025, 10 and 10007 in that order");
        manager.vekListenerCO::Remove(&listener);
    }

    // The results of AcceptDrop are 0 for a copy added, 1 for a name already held and 3 for a node
    // of another kind. The child count is checked each time, so a refusal that still adds a node
    // is noticed.
    void TestDrop()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsDROP.xml");
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsDROP.xml");
        manager.AddCoordinateSystem("Held", vekCoordinateSystem(vekString("Held")));
        // Differs from "Held" in case, so the comparison of names must ignore case.
        vekDBCoordinateSystem same(vekString("held"));
        vekTree* out = nullptr;
        Assert(40, manager.AcceptDrop(&same, &out) == 1 && out == nullptr && manager.GetChildren().GetCount() == 1,
               "Dropping a system whose name a child has should answer 1 and add nothing");
        // A local object is dropped, and it is destroyed before the manager. The tree must
        // therefore hold a copy, and out must point to the node added.
        vekDBCoordinateSystem fresh(vekString("Fresh"), vekCoordinate(1, 2, 3), 10, 20, 30);
        Assert(41,
               manager.AcceptDrop(&fresh, &out) == 0 && out != nullptr && manager.GetChildren().GetCount() == 2 &&
                   Matches(ChildAt(manager, 1), {"Fresh", 1, 2, 3, 10, 20, 30}),
               "Dropping a new system should add a copy of it");
        // Here out still points to the node of the previous drop, so this check looks at the
        // answer and the count alone.
        vekTree plain(vekString("Plain"), vekDBTYPE_UNKNOWN, 0);
        Assert(42, manager.AcceptDrop(&plain, &out) == 3 && manager.GetChildren().GetCount() == 2,
               "Dropping a node that is no coordinate system should answer 3");
    }

    // The factories are shared by the whole program, so they are replaced for as short a time as
    // possible. The results are kept in local variables and checked after the factories are back.
    void TestMissingFactories()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsNONE.xml");
        file.WriteText(TWO_SYSTEMS);
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsNONE.xml");
        // The call returns the factory that was set before, which is needed to restore it.
        const vekDataLoaderFactory loader = SetDataLoaderFactory(nullptr);
        const vekDataSaverFactory saver = SetDataSaverFactory(nullptr);
        vekErrorMGR::ClearErrors();
        const bool read = manager.LoadFile();
        const vekString loadReport = vekErrorMGR::GetErrorMessages();
        // Gives the manager a system, since saving without one leaves the file alone anyway and
        // would prove nothing. Adding already tries to save, so its errors are cleared before the
        // explicit SaveFile.
        manager.AddCoordinateSystem("New", vekCoordinateSystem());
        vekErrorMGR::ClearErrors();
        const bool saved = manager.SaveFile();
        const vekString saveReport = vekErrorMGR::GetErrorMessages();
        SetDataLoaderFactory(loader);
        SetDataSaverFactory(saver);
        vekErrorMGR::ClearErrors();
        Assert(50, !read && loadReport.Find("loader") >= 0,
               "Loading without a loader factory should fail and be reported");
        Assert(51, !saved && saveReport.Find("saver") >= 0 && file.ReadText().CompareWithCase(TWO_SYSTEMS),
               "Saving without a saver factory should fail, be reported and leave the file");
    }

    // Looks at the text of the file instead of loading it again: a reader that normalises angles
    // would hide a -90 written as it was set.
    void TestWrittenAngles()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsANGLES.xml");
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsANGLES.xml");
        vekCoordinateSystem system(vekString("Turned"));
        vekIPPCoordinateSystem::SetEulerAngles(system, 45, 90, -90);
        manager.AddCoordinateSystem("Turned", system);
        const vekString text = file.ReadText();
        Assert(60,
               text.Find("<Theta>45</Theta>") >= 0 && text.Find("<Psi>90</Psi>") >= 0 &&
                   text.Find("<Phi>270</Phi>") >= 0,
               "Angles 45, 90, -90 should be written as Theta 45, Psi 90, Phi 270:\n" + text);
    }

    void TestDialogs()
    {
        vekTmpUTestFile file(this, "CoordinateSystemsDLG.xml");
        vekDBCoordinateSystemMGR manager(Folder());
        manager.SetFileName("CoordinateSystemsDLG.xml");
        vekCoordinateSystem system(vekString("Source"));
        system.SetOrigin(vekCoordinate(5, 6, 7));
        vekDBCoordinateSystem* source = manager.AddCoordinateSystem("Source", system);
        // Callback and context belong together. Both are remembered, so the previous pair can be
        // put back once the dialogs have been answered.
        void* const context = vekTreeData::GetCallbackContext();
        const vekTreeEventCallback previous = vekTreeData::SetCallback(&DialogAnswers::Answer, context);
        DialogAnswers::s_ids.clear();

        source->OnCommand(vekCSYCMD_CLONE);
        Assert(70, manager.GetChildren().GetCount() == 2 && Matches(ChildAt(manager, 1), {"Cloned", 5, 6, 7, 0, 0, 0}),
               "A confirmed clone should add a copy under the name the dialog returned: " +
                   Describe(ChildAt(manager, 1)));

        // 7 stands for No and 6 for Yes, as in the results of a Windows message box.
        DialogAnswers::s_deleteAnswer = 7;
        source->OnCommand(vekCSYCMD_DELETE);
        // Copied at once, because the second delete command overwrites the recorded text.
        const vekString question = DialogAnswers::s_lastText;
        Assert(71,
               manager.GetChildren().GetCount() == 2 && question.CompareWithCase("Delete Coordinate System Source ?"),
               "Answering No to the delete question should keep the system; asked: " + question);
        DialogAnswers::s_deleteAnswer = 6;
        source->OnCommand(vekCSYCMD_DELETE);
        // Restored before the check, and source is not used after its deletion. The clone has
        // moved from position 1 to position 0.
        vekTreeData::SetCallback(previous, context);
        Assert(72,
               manager.GetChildren().GetCount() == 1 && Matches(ChildAt(manager, 0), {"Cloned", 5, 6, 7, 0, 0, 0}) &&
                   file.ReadText().Find("<Name>Source</Name>") < 0,
               "Answering Yes should delete the system and rewrite the file without it");
    }
};

VEK_REGISTER_UTEST(vekDBCoordinateSystemUTest);
