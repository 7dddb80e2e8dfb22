// The calibration part with its manager: locating through the manager's listeners, the
// catalogue names and the model built from the parts catalogue (with quotes in the names
// that must not change the query), setting and clearing the location, the tree XML that
// only parts held by a user context write, the member-table round trip, deleting the
// default part through its menu, the probe-path file of its catalogue part, its type
// property, its render database kept in a unit-test run, and its configuration file (a
// missing, cut-short or unreadable file is reported and changes nothing).

#include "vekAssembly.h"
#include "vekCalPartMGR.h"
#include "vekCalibrationPart.h"
#include "vekCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekListener.h"
#include "vekParameterList.h"
#include "vekRenderDB.h"
#include "vekTmpUTestFile.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestCalibrationCatalog.h"
#include "vekUTestDataSaver.h"
#include "vekUserContextCO.h"
#include "vekUserContextEx.h"

#include <memory>

namespace
{
// Answers every locate request with the code it is given.
class Locator : public vekListener
{
public:
    // A code of 0 reports success and leaves the part located; another one, such as 11, stands for
    // a failed attempt.
    explicit Locator(int code) : m_code(code) {}
    // The manager sends its listeners other events as well, so id and data are both tested first.
    // The data is an untyped pointer; the cast holds only because a locate request carries a
    // vekError, which the listener fills in as its answer.
    void OnNotify(vekCallbackInfo& info) override
    {
        if (info.GetId() == vekCALPARTEVENT_LOCATE && info.GetData() != nullptr)
            *static_cast<vekError*>(info.GetData()) = m_code;
    }

private:
    int m_code;
};

// The answer the program's dialog callback gives to every question while it is installed.
int s_answer = 0;
// Ignores what is asked, so an AnswerScope should enclose just the command whose question it is
// meant for.
int32_t Answer(vekCallbackInfo&)
{
    return s_answer;
}

// Installs Answer for the length of a block and puts the former callback back on leaving it, also
// on an early return. Copying is ruled out because a second object would restore the callback a
// second time, possibly over a newer one.
class AnswerScope
{
public:
    // The callback is installed before the answer is stored. That does no harm, as no question can
    // arise between the two.
    explicit AnswerScope(int answer) : m_previous(vekTreeData::SetCallback(&Answer, nullptr)) { s_answer = answer; }
    AnswerScope(const AnswerScope&) = delete;
    AnswerScope& operator=(const AnswerScope&) = delete;
    ~AnswerScope() { vekTreeData::SetCallback(m_previous, nullptr); }

private:
    // The callback that was in place before this scope; scopes may therefore be nested, each
    // giving back what it found.
    vekTreeEventCallback m_previous;
};

// A shorter text is never read past its end, because its closing zero is no digit and stops the
// loop: "Never" already fails at its first letter. A text of thirteen digits passes the loop and
// fails at the last test.
bool IsTwelveDigits(const vekString& text)
{
    const char* characters = text.GetString();
    for (int i = 0; i < 12; ++i)
        if (characters[i] < '0' || characters[i] > '9')
            return false;
    return characters[12] == 0;
}

// The text of the first section of that name below the node, searched depth first.
const vekUTestDataNode* FindSection(const vekUTestDataNode& node, const char* name)
{
    // The start node counts as well, and a node is tested before its children, so of two sections
    // of the same name on one path the outer one is returned.
    if (node.GetName() == name)
        return &node;
    // Children are counted from 1 up to and including the count. The result is null when no node
    // in the whole subtree has the name.
    for (int i = 1; i <= node.GetChildCount(); ++i)
        if (const vekUTestDataNode* found = FindSection(*node.GetChildAt(i), name))
            return found;
    return nullptr;
}
} // namespace

// One manager is handed through TestLocate, TestCatalogue and TestWrite, while the other tests
// build their own or use a part without one. The first two use only local parts that are never
// added as children, so the part TestWrite adds is the first child the shared manager gets.
class vekCalibrationPartUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCalPartMGR manager;
        TestLocate(manager);
        TestCatalogue(manager);
        TestLocation();
        TestWrite(manager);
        TestRoundTrip();
        TestDelete();
        TestProbePath();
        TestTypeAndRendering();
        TestConfigFile();
        return HasPassed();
    }

private:
    // Runs the locate command with no listener, with one that fails and with one that succeeds.
    // Success comes last because the part stays located after it, and a failure could then no
    // longer be seen.
    void TestLocate(vekCalPartMGR& manager)
    {
        // The part knows the manager as its parent and reaches the listeners through it, but it is
        // not added as a child, so it remains a local object of this test.
        vekCalibrationPart part("TestPart", &manager, vekMask(0));
        Assert(1, !part.IsLocated(), "Calibration part should not be located");
        // This is the state from the constructor alone. SetDefaults gives other values, checked at
        // the end: type "Unknown" instead of empty and distances of 10 instead of 0.
        Assert(2, part.GetLastLocated() == "Never" && part.GetLocatedWith() == "Unknown" && part.GetType().IsEmpty() &&
                      part.GetApproachDistance() == 0 && part.GetSearchDistance() == 0,
               "A named part is not located, never located, with an unknown tool, an empty type and distances 0");
        part.OnCommand(vekCALPARTCMD_LOCATE);
        Assert(3, !part.IsLocated() && manager.LocatePart("TestPart").GetCode() == vekCALPARTERR_NOT_LOCATED,
               "With nothing listening to the manager the part is not located");
        Locator refusing(11);
        manager.Add(&refusing);
        part.OnCommand(vekCALPARTCMD_LOCATE);
        Assert(4, !part.IsLocated(), "A locator that reports an error leaves the part not located");
        // Taken out before the second locator comes in; with both listening, each would write its
        // code into the same error.
        manager.Remove(&refusing);
        Locator locating(0);
        manager.Add(&locating);
        part.OnCommand(vekCALPARTCMD_LOCATE);
        Assert(5, part.IsLocated(), "Calibration part should now be located");
        // Both locators are local while the manager goes on to the next tests, so each must be
        // removed before it goes out of scope. Otherwise the manager would notify a listener that
        // no longer exists.
        manager.Remove(&locating);
        part.SetPartName("PLANE K-4836");
        AssertText(6, part.GetPartName(), "PLANE K-4836", "Part name returned differs to that set");
        // Called on a located part on purpose, so the last check also shows that the defaults take
        // the location away.
        part.SetDefaults();
        Assert(7, part.GetType() == "Unknown" && part.GetApproachDistance() == 10 && part.GetSearchDistance() == 10 &&
                      part.GetHeightOffBed() == 170 && !part.GetLocated(),
               "After SetDefaults: type Unknown, distances 10, height off bed 170, not located");
    }

    // The order counts: the first question has to be asked before the catalogue exists, and the
    // names with quotes come before the good name, so the part has no model yet when they are
    // tried.
    void TestCatalogue(vekCalPartMGR& manager)
    {
        vekStringArray names;
        Assert(10, !vekCalibrationPart::GetCatalogPartNames(names, "Plane"),
               "Without an assembly manager in a user context the catalogue cannot be asked");
        // From here to the end of the method the catalogue can be asked. When the object goes the
        // catalogue goes with it, as TestProbePath relies on for its first check.
        const vekUTestCalibrationCatalog catalogue(*this);

        Assert(11, vekCalibrationPart::GetCatalogPartNames(names, "Plane") && names.GetCount() > 1,
               "Expected more than one Plane type part in the catalog");
        AssertText(12, names.GetCount() > 0 ? names.GetString(0) : vekString(), "PLANE K-4836",
                   "The first Plane of the catalogue is PLANE K-4836");
        names.Clear();
        Assert(13, names.GetCount() == 0, "l_Names should be empty");
        // Put unchanged between quotes in a query, the second entry would give a condition with
        // '1'='1' in it, true for every part, and the third would give the planes and the plates.
        // Each must be taken as one odd type name that matches nothing, like the plain unknown
        // word and the empty text.
        const char* const noType[] = {"XXX", "x' or '1'='1", "Plane' or Type='Plate", "\"Plane\"", ""};
        for (const char* type : noType)
        {
            vekStringArray none;
            // The answer is not looked at, only the list: whatever the call returns, no name may
            // be in it.
            vekCalibrationPart::GetCatalogPartNames(none, type);
            vekString message("No catalogue part has the type ");
            message += type;
            Assert(14, none.GetCount() == 0, message);
        }

        vekCalibrationPart part("TestPart", &manager, vekMask(0));
        // The text starts with a name that does exist, so a query changed by the quotes would find
        // a part and build a model.
        part.SetPartName("PLANE K-4836' or '1'='1");
        Assert(15, !part.LoadModelsFromXML() && part.GetModel() == nullptr,
               "A part name with quotes that no catalogue part has builds no model");
        part.SetPartName("PLANE K-4836");
        // The same part is used after the failed attempt, so this also shows that a load which
        // found nothing does not block a later one.
        Assert(16, part.LoadModelsFromXML(), "LoadModelsFromXML should have returned true");
        vekAssembly* model = part.GetModel();
        Assert(17, model != nullptr && !model->IsMenuAllowed(), "Shouldn't allow menu");
        Assert(18, model != nullptr && model->GetIgnoreJointRules(), "Should ignore joint rules");
        Assert(19, model != nullptr && model->ContainsPart("PLANE K-4836"), "Assembly should contain PLANE K-4836");
        // False here does not mean failure: the part has its model already and nothing new was
        // built. Callers that want to know whether there is a model have to ask GetModel.
        Assert(20, !part.LoadModelsFromXML() && part.GetModel() == model, "A second load keeps the model it has");
        vekCalibrationPart unnamed("Unnamed", &manager, vekMask(0));
        Assert(21, !unnamed.LoadModelsFromXML() && unnamed.GetModel() == nullptr,
               "A part without a part name builds no model");
    }

    // The part has no manager, which setting and clearing a location do not need.
    void TestLocation()
    {
        vekCalibrationPart part("TestPart", nullptr, vekMask(0));
        // Makes the property nodes that the GetChildDouble calls below read; without them those
        // calls would return their fallback values.
        part.CreateDisplayProperties();
        vekCoordinate location(100, 100, 50);
        Assert(30, !part.IsLocated(), "Part shouldn't be located yet");
        part.SetLocated(location, "ATool");
        Assert(31, part.IsLocated(), "Part should be located");
        Assert(32, part.GetLocation() == location, "Location returned from CalPart differs to that expected");
        AssertText(33, part.GetLocatedWith(), "ATool", "LocatedWith returned differs to that expected");
        Assert(34, IsTwelveDigits(part.GetLastLocated()),
               "LastLocated is twelve digits");
        // Add changes the local coordinate in place, from (100, 100, 50) to (125, 125, 100). The
        // part is given the new position by SetLocation, and the display node must follow with a Z
        // of 100.
        location.Add(vekCoordinate(25, 25, 50));
        part.SetLocation(location);
        Assert(35, part.GetLocation() == vekCoordinate(125, 125, 100), "Location returned from CalPart differs to that expected");
        Assert(36, part.GetChildDouble("Location/Z", 0) == 100, "The Location node shows the new location");
        // Clearing undoes everything SetLocated gave: the flag, the position and the text of the
        // last time, which is "Never" again.
        part.ClearLocation();
        Assert(37, !part.IsLocated() && part.GetLocation() == vekCoordinate() && part.GetLastLocated() == "Never",
               "A cleared part is not located and stands at the origin");

        struct Row
        {
            bool flags[4];
            int code;
        };
        // The code names one direction and is no sum of bits: the fourth flag alone gives 4, and
        // all four together give 1, the code of the first.
        const Row rows[] = {{{false, false, false, false}, 0},
                            {{false, true, false, false}, 2},
                            {{true, true, true, true}, 1},
                            {{false, false, false, true}, 4}};
        for (const Row& row : rows)
        {
            part.SetClearDirections(row.flags[0], row.flags[1], row.flags[2], row.flags[3]);
            vekString message;
            message.Format("GetClearDirection should be %d", row.code);
            Assert(38, part.GetClearDirection() == row.code, message);
        }
        part.SetApproachDistance(2.5);
        part.SetHeightOffBed(4.5);
        // The fallback of -1 tells a missing node from one that holds 0. The node exists and still
        // shows 0 although the member was set to 4.5, whereas the approach distance is seen in its
        // node at once.
        Assert(39, part.GetChildDouble("Distances/Approach Distance", 0) == 2.5 &&
                       part.GetChildDouble("Location Information/Height Off Bed", -1) == 0,
               "SetApproachDistance reaches the property node, SetHeightOffBed only the member");
    }

    // Writes the same part twice, first while no user context holds it and then while one does, so
    // the difference in the output can only come from the context.
    void TestWrite(vekCalPartMGR& manager)
    {
        // Empties the global context, so that nothing left in it can count as a holder of the part
        // in the first write.
        vekUserContextCO::GetGlobal().Reset();
        // The plain pointer is kept because the unique_ptr is empty once the part has been moved
        // into the manager. From then on the manager owns the part and the pointer is good as long
        // as the part stays there.
        auto owned = std::make_unique<vekCalibrationPart>("TestPart", &manager, vekMask(0));
        vekCalibrationPart* part = owned.get();
        part->CreateDisplayProperties();
        part->SetLocated(vekCoordinate(1, 2, 3), "TestTool");
        part->SetApproachDistance(2.5);
        part->SetSearchDistance(7.5);
        part->SetHeightOffBed(4.5);
        part->SetClearDirections(true, true, true, true);
        manager.AddChild(std::move(owned));
        Assert(40, part->IsSelected() && manager.FindSelectedPart() == part, "A part added under the manager is selected");

        // The message list is shared by the whole program; it is cleared so that the text looked
        // for must come from the write below.
        vekErrorMGR::ClearErrors();
        vekUTestDataSaver outside("vekXMLTree");
        manager.WriteProperties(outside);
        Assert(41, FindSection(outside.GetRoot(), "CalibrationPart_Equipment") == nullptr &&
                       vekErrorMGR::GetErrorMessages().Find("TestPart is in no user context") >= 0,
               "A part in no user context writes nothing and that is reported");
        vekErrorMGR::ClearErrors();

        // Adding the part to a context of the test's own is the only change before the second
        // write.
        vekUserContextEx context;
        context.GetContext().Add(static_cast<vekEquipment*>(part), false);
        vekUTestDataSaver saver("vekXMLTree");
        manager.WriteProperties(saver);
        const vekUTestDataNode* written = FindSection(saver.GetRoot(), "CalibrationPart_Equipment");
        Assert(42, written != nullptr, "A part held by a user context is written into the tree XML");
        // Each lookup starts only if the one before found something. A missing section then shows
        // as failed checks and not as a crash.
        const vekUTestDataNode* name = written != nullptr ? FindSection(*written, "Name") : nullptr;
        AssertText(43, name != nullptr ? name->GetText() : vekString(), "TestPart", "The written Name");
        const vekUTestDataNode* safe = written != nullptr ? FindSection(*written, "SafeDirections") : nullptr;
        Assert(44, safe != nullptr && safe->GetChildCount() == 4, "The four clear directions are written");

        vekCalibrationPart* found = manager.FindPart("testpart");
        Assert(45, found == part, "The part is found by its name, case ignored");
        vekString text("Tool.");
        // No part is called "Other", so the name in the text is that of the selected part.
        Assert(46, manager.GetPartCommandText(text, "Other").GetCode() == 0, "The selected part names the command");
        AssertText(47, text, "Tool.CalibrationPart.Name(\"TestPart\")", "Incorrect calibration part name");
    }

    // Saves a part on its own and loads it into an empty one. The numbers are all different, so
    // two fields exchanged on the way would be noticed. The type is never set and must come back
    // empty, not as the "Unknown" that SetDefaults would give.
    void TestRoundTrip()
    {
        vekCalibrationPart part("TestPart", nullptr, vekMask(0));
        part.SetLocated(vekCoordinate(1, 2, 3), "TestTool");
        part.SetApproachDistance(2.5);
        part.SetSearchDistance(7.5);
        part.SetHeightOffBed(4.5);
        part.SetClearDirections(true, false, true, false);
        vekUTestDataSaver saver("Session");
        saver.SaveAll(static_cast<vekEquipment&>(part));
        // Reader and session are gone before the first check, so the loaded part must hold its own
        // copies of all it has read.
        vekCalibrationPart loaded;
        {
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            static_cast<vekEquipment&>(loaded).Load(session);
        }
        AssertText(50, loaded.GetName(), "TestPart", "Serialized Name didn't match local set.");
        AssertText(51, loaded.GetType(), "", "Serialized Type wasn't blank.");
        Assert(52, loaded.GetApproachDistance() == 2.5 && loaded.GetSearchDistance() == 7.5 && loaded.GetHeightOffBed() == 4.5,
               "Serialized distances and height off bed didn't match local set.");
        Assert(53, loaded.GetLocation() == vekCoordinate(1, 2, 3) && loaded.IsLocated(),
               "Serialized Location didn't match local set.");
        // Compared with the source part, since the text is made by SetLocated and is not fixed.
        AssertText(54, loaded.GetLastLocated(), part.GetLastLocated(), "Serialized LastLocated didn't match local.");
        AssertText(55, loaded.GetLocatedWith(), "TestTool", "Serialized LocatedWith tool didn't match local set.");
        // Each flag starts as the opposite of what is expected, so an output that
        // GetClearDirections does not write fails the check.
        bool flags[4] = {false, true, false, true};
        loaded.GetClearDirections(flags[0], flags[1], flags[2], flags[3]);
        Assert(56, flags[0] && !flags[1] && flags[2] && !flags[3], "Serialized clear directions didn't match local set.");
    }

    // Both plain pointers are taken before the moves. The second may not be used any more after
    // the accepted delete; the checks from there on use only the first.
    void TestDelete()
    {
        vekCalPartMGR manager;
        auto first = std::make_unique<vekCalibrationPart>("First", &manager, vekMask(0));
        auto second = std::make_unique<vekCalibrationPart>("Second", &manager, vekMask(0));
        vekCalibrationPart* firstPart = first.get();
        vekCalibrationPart* secondPart = second.get();
        manager.AddChild(std::move(first));
        manager.AddChild(std::move(second));
        Assert(60, secondPart->IsSelected() && !firstPart->IsSelected(), "The part added last is the selected one");
        {
            // 7 is the answer No and 6 the answer Yes. Each scope covers a single command, so the
            // callback is back to the former one before the check.
            const AnswerScope no(7);
            secondPart->OnCommand(vekCALPARTCMD_DELETE);
        }
        Assert(61, manager.GetChildren().GetCount() == 2, "Answering No keeps the part");
        {
            const AnswerScope yes(6);
            secondPart->OnCommand(vekCALPARTCMD_DELETE);
        }
        Assert(62, manager.GetChildren().GetCount() == 1 && manager.FindPart("Second") == nullptr,
               "Answering Yes deletes the part");
        // Selection and recorded default are kept separately, so both are checked. The default is
        // looked up by the mask of the part that is left.
        Assert(63, firstPart->IsSelected() && manager.GetDefaults().FindNode(firstPart->GetMask()) == firstPart,
               "Deleting the selected part makes the other part selected and the default");
    }

    // The same plate is asked three times: without a catalogue, with one, and after it is gone
    // again. The empty result of the first time must not be remembered, while the file found the
    // second time must be.
    void TestProbePath()
    {
        vekCalibrationPart plate("Plate", nullptr, vekMask(0));
        plate.SetPartName("ZUDAV-1 OV3");
        Assert(70, plate.GetProbePathLoader().IsEmpty(), "Without a catalogue no probe-path file is known");
        {
            // The block ends the catalogue's life, so the file that check 73 sees can only be the
            // one the plate has kept.
            const vekUTestCalibrationCatalog catalogue(*this);
            const vekString file = plate.GetProbePathLoader().GetFullName();
            Assert(71, file.ContainsSubString("ProbePaths/", false, true) &&
                           file.EndsWith("Plates/ZUDAV-1.xml"),
                   "The catalogue part's probe-path file is looked up while none is known");
            vekCalibrationPart plane("Plane", nullptr, vekMask(0));
            plane.SetPartName("PLANE K-4836");
            Assert(72, plane.GetProbePathLoader().IsEmpty(), "A catalogue part that names no probe path gives none");
        }
        Assert(73, plate.GetProbePathLoader().GetFullName().EndsWith("ZUDAV-1.xml"),
               "A probe-path file found is kept");
        // A new part name has to drop the kept file, or the part would go on using the probe path
        // of the plate it no longer is.
        plate.SetPartName("PLANE K-4836");
        Assert(74, plate.GetProbePathLoader().IsEmpty(), "Another catalogue part does not keep the probe-path file");
    }

    void TestTypeAndRendering()
    {
        vekCalibrationPart part("Typed", nullptr, vekMask(0));
        part.SetDefaults();
        vekParameterList list;
        // Called twice on the same list: the second call must set the property again and not add
        // another, so the count stays 1.
        part.AddTypeProperties(list);
        part.AddTypeProperties(list);
        Assert(75, list.GetCount() == 1 && list.GetValue("type") == "Unknown", "The type property carries the type word");

        // The number links the two sides: the database is registered under it and the part asks
        // for it by number only. If registering fails the test stops before the part is given a
        // number with nothing behind it.
        const int number = 47;
        auto renderDB = std::make_unique<vekRenderDB>(number);
        if (!Assert(76, RegisterRenderDB(renderDB.get()), "A render database for the test is registered"))
            return;
        vekUserContextEx context;
        // The part is put into a context before it is given the number, because check 77 is about
        // a part that a user context holds.
        context.GetContext().Add(static_cast<vekEquipment*>(&part), false);
        part.SetRenderDB(number);
        Assert(77, renderDB->Contains(&part), "A part held by a user context joins its render database");
        // Taken out by hand first, so that a refresh which joined the database again would be
        // seen. The part keeps its number all the same.
        renderDB->Remove(&part);
        part.RefreshRendering(true);
        Assert(78, !renderDB->Contains(&part) && part.GetRenderDB() == number,
               "In a unit-test run refreshing the rendering leaves the render database alone");
        // The part was declared before the database and so outlives it. Its number is set back to
        // 0 before the database is unregistered and destroyed, so that it does not end up naming
        // one that is gone.
        part.SetRenderDB(0);
        UnregisterRenderDB(renderDB.get());
    }

    // Each file is given to a part with known values: a good file gives its values, any
    // other is reported by name and leaves every value.
    void TestConfigFile()
    {
        // A null text means that no file is written at all, which is a different case from an
        // empty text, where the file exists with nothing in it.
        struct Row
        {
            const char* text;
            bool read;
            const char* message;
        };
        // Several of the bad files begin with a good line, such as Approach=2.5 before a last line
        // cut short or Type=Gauge before an empty Search. They show that reading is all or
        // nothing: no value may reach the part before the whole file has proved good. The good
        // file also fixes the accepted forms, with "yes" and "1" as booleans and commas between
        // the coordinates.
        const Row rows[] = {
            {"[General]\nType=Gauge\nApproach=2.5\nSearch=3\nHeightOffBed=99\nLocated=yes\nLocatedWith=T1\n"
             "Location=1, 2, 3\nMinusXPlusYClear=1\n",
             true, "A good file gives its values"},
            {nullptr, false, "A missing file is reported and changes nothing"},
            {"", false, "An empty file is reported and changes nothing"},
            {"[Gene", false, "A file cut inside its first section name is reported and changes nothing"},
            {"[Other]\nApproach=2\n", false, "A file without section General is reported and changes nothing"},
            {"[General]\nApproach=2.5\nSea", false, "A file whose last line is cut short is reported and changes nothing"},
            {"[General]\nApproach=abc\n", false, "A distance that is no number is reported and changes nothing"},
            {"[General]\nType=Gauge\nSearch=\n", false, "A value cut off is reported and changes nothing"},
            {"[General]\nLocated=perhaps\n", false, "A located flag that is no boolean is reported and changes nothing"},
            {"[General]\nLocated=true\nLocation=1 2\n", false,
             "A location without three numbers is reported and changes nothing"},
            {"[General]\nHeightOffBed=12x\nPlusXPlusYClear=1\n", false,
             "A number followed by text is reported and changes nothing"},
        };
        for (const Row& row : rows)
        {
            // Made anew for each row under the same name. The row for the missing file depends on
            // this, as nothing of the good file before it may be left.
            const vekTmpUTestFile file(this, "vekCalibrationPartUTest.cfg");
            if (row.text != nullptr)
                file.WriteText(row.text);
            vekCalibrationPart part("Configured", nullptr, vekMask(0));
            // The values set after the defaults differ both from the defaults, which are 10, 10
            // and 170, and from those in the good file. A part that was reset on failure would
            // thus be noticed as well as one that was partly read.
            part.SetDefaults();
            part.SetApproachDistance(1.5);
            part.SetSearchDistance(2.5);
            part.SetHeightOffBed(50);
            part.SetClearDirections(true, false, false, false);
            // Cleared in each pass, since all the files have the same name and an earlier report
            // would otherwise satisfy check 82.
            vekErrorMGR::ClearErrors();
            const bool read = part.LoadFromConfigFile(file);
            if (row.read)
            {
                Assert(80, read && part.GetType() == "Gauge" && part.GetApproachDistance() == 2.5 &&
                               part.GetSearchDistance() == 3 && part.GetHeightOffBed() == 99 && part.GetLocated() &&
                               part.GetLocation() == vekCoordinate(1, 2, 3) && part.GetLocatedWith() == "T1" &&
                               part.GetClearDirection() == 4,
                       row.message);
                // The checks below are for files that are refused, so the good row ends here.
                continue;
            }
            Assert(81, !read && part.GetType() == "Unknown" && part.GetApproachDistance() == 1.5 &&
                           part.GetSearchDistance() == 2.5 && part.GetHeightOffBed() == 50 && !part.GetLocated() &&
                           part.GetClearDirection() == 1,
                   row.message);
            // Find gives a position, or a negative number when the text is not there; the report
            // may say more than the file's name.
            Assert(82, vekErrorMGR::GetErrorMessages().Find("vekCalibrationPartUTest.cfg") >= 0,
                   vekString(row.message) + ": the file is named in the report");
        }
        // The last bad file leaves its report in the shared list, which is emptied here for
        // whatever runs next.
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekCalibrationPartUTest);
