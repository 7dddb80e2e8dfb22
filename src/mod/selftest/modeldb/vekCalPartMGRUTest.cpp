// The calibration-part manager: the text that names the calibration part of a command
// (by name, else the default part, else error 11014), a sphere made from its configuration
// file, and parts added and updated from XML elements: a new identity on add, the default
// kept, updates of the position, of every value and with bad values that keep the
// identity, a sphere without a radius refused, a partial element completed by defaults;
// parts dropped on the manager, the display of the default parts (a part taken out is
// no default any more) and the models of loaded parts built from the catalogue.

#include "vekCalPartMGR.h"
#include "vekCalibrationPlate.h"
#include "vekCalibrationRVP.h"
#include "vekCalibrationSphere.h"
#include "vekCallbackInfo.h"
#include "vekDlgCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekFileName.h"
#include "vekTreeData.h"
#include "vekParameterList.h"
#include "vekStringArray.h"
#include "vekUserContextCO.h"
#include "vekPathUtils.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestCalibrationCatalog.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <memory>

namespace
{
// Answers the part's dialogs as a user would: the clone dialog with the name "Clone1", the
// edit dialog with an approach distance of 3.5 and the fields valid or not.
bool s_fieldsValid = true;
// Counts the vekCALPARTMSG_ERROR notices that reach AnswerDialogs. It only grows, so each test
// sets it to 0 just before the step whose messages it wants to count.
int s_messages = 0;
// Plays the user while it is installed through vekTreeData::SetCallback. A plain notice is
// answered with 0, a dialog with 1, also a dialog whose id matches none of the branches; the list
// of such a dialog is left as it came.
int32_t AnswerDialogs(vekCallbackInfo& info)
{
    // The dynamic type decides between a dialog and a plain notice: only the dialog info gives the
    // parameter list that the answers below are written into.
    auto* dialog = dynamic_cast<vekDlgCallbackInfo*>(&info);
    if (dialog == nullptr)
    {
        if (info.GetId() == vekCALPARTMSG_ERROR)
            ++s_messages;
        return 0;
    }
    vekParameterList& list = dialog->GetParameterList();
    // TestDialogs looks for the copy under exactly this name, so the two must be changed together.
    if (info.GetId() == 102)
        list.SetValue("Return", "Clone1");
    // The values are filled in whether the fields count as valid or not. A refused add is
    // therefore refused for the flag alone and not for a missing name, type or radius.
    if (info.GetId() == 122)
    {
        list.SetBool("FieldsAreValid", s_fieldsValid);
        list.SetValue("Name", "Added");
        list.SetValue("Type", "Sphere");
        list.SetDouble("SphereRadius", 7);
    }
    // 3.5 differs from the distance of 10 the edited part has before, so an accepted edit can be
    // told from a refused one.
    if (info.GetId() == 107)
    {
        list.SetBool("FieldsAreValid", s_fieldsValid);
        list.SetDouble("Approach", 3.5);
    }
    return 1;
}

// Sets the text of the element's child of that name, making the child when missing.
void SetChild(vekUTestDataNode& element, const char* name, const char* text)
{
    // An existing child is reused, so setting the same field again replaces its text instead of
    // leaving two children of one name.
    vekUTestDataNode* child = element.FindChild(name);
    if (child == nullptr)
        child = element.AddChild(name);
    child->SetText(text);
}
} // namespace

// The tests build their own managers, so parts do not pass from one to the next. What they do
// share is wider than the class: the two statics above, the tree callback and the global user
// context. A test that changes one of them has to leave it usable for the next.
class vekCalPartMGRUTest : public vekUTest
{
public:
    // Puts a folder named after the test in front of the file name, so "sphere1.cfg" is asked for
    // as "vekCalPartMGRUTest", the separator and "sphere1.cfg". The qualified call goes to the
    // base class; an unqualified one would call this override again without end.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekCalPartMGRUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    // A failed Assert returns false and does not end the run, so later tests still report. That is
    // why the checks below test a pointer for null before they use it, within the same condition.
    bool Run() override
    {
        TestNaming();
        TestSphereFromFile();
        TestPropertyAdd();
        TestPropertyUpdate();
        TestCreatePart();
        TestDialogs();
        TestDrop();
        TestDefaultsDisplay();
        TestLoadAllModels();
        TestSaveModes();
        return HasPassed();
    }

private:
    // Goes through the three outcomes in order: a part found by name, the default part for a name
    // that matches nothing, and the error when no part is left. The text is set back to "Tool."
    // each time because AppendPartName adds to what is already there.
    void TestNaming()
    {
        vekCalPartMGR manager;
        // The part gets the label "sphere1" from its file name. The lookups below use "Sphere1"
        // and "SPHERE1", so they also show that case does not matter, while the text written keeps
        // the part's own spelling.
        manager.AddSphereFromFile(vekFileName(GetDataFilePath("sphere1.cfg")));
        vekString text("Tool.");
        vekError error = manager.AppendPartName(text, "Sphere1");
        Assert(1, error.GetCode() == 0, "Unexpected error");
        AssertText(2, text, "Tool.CalibrationPart.Name(\"sphere1\")", "Incorrect calibration part name");
        text = "Tool.";
        // No part has this name, so the text can only come from the default part, which is the one
        // sphere in the manager.
        error = manager.AppendPartName(text, "Use default");
        Assert(3, error.GetCode() == 0, "Unexpected error");
        AssertText(4, text, "Tool.CalibrationPart.Name(\"sphere1\")", "Incorrect calibration part name");
        vekCalibrationPart* part = manager.FindPart("SPHERE1");
        // The unique_ptr takes over the part the manager gives up. It is declared after the
        // manager and so destroyed before it; by then the part must be out of the manager's
        // children, or both would own it.
        std::unique_ptr<vekTree> removed(part);
        manager.RemoveChild(part);
        text = "Tool.";
        error = manager.AppendPartName(text, "Sphere1");
        // The code and the hint are both compared, and the next check asks that the text is still
        // "Tool.": a failed call must not leave half a name behind.
        Assert(5, error.GetCode() == vekCALPARTERR_NO_PART && error.GetHint() == "There is no calibration part defined",
               "Unexpected error");
        AssertText(6, text, "Tool.", "Should not return calibration part name");
    }

    void TestSphereFromFile()
    {
        vekCalPartMGR manager;
        const vekFileName file(GetDataFilePath("sphere1.cfg"));
        // The returned pointer is not deleted here: the manager keeps the sphere as its child, as
        // the count in check 12 shows.
        auto* sphere = manager.CreateSphereFromFile(file);
        Assert(10, sphere != nullptr && sphere->GetLabel() == "sphere1", "The sphere is named after its file");
        // The doubles are compared with ==, so 12.7 has to arrive as the very double the literal
        // gives. Any rounding or conversion between the file and the member would fail the check.
        Assert(11, sphere != nullptr && sphere->GetSphereRadius() == 12.7 && sphere->GetStalkClearance() == 8 &&
                       sphere->GetApproachDistance() == 4 && sphere->GetHeightOffBed() == 120,
               "The sphere takes the file's values");
        // The refusal is seen twice, in the null result and in the count that stays at 1, so a
        // sphere that was added and then reported as refused would not pass.
        Assert(12, manager.CreateSphereFromFile(file) == nullptr && manager.GetChildren().GetCount() == 1,
               "A second sphere of the same name is refused");
    }

    // The element a saved sphere with these values gives, as a property add would send it.
    void MakeElement(vekUTestDataNode& root, double radius)
    {
        // The source has no manager and lives only for this call. It serves to get an element with
        // the layout the saver really writes, instead of one put together by hand that could drift
        // from it.
        vekCalibrationSphere source("PropSphere", nullptr);
        source.SetSphereRadius(radius);
        source.SetStalkDirection(vekVector(0, 1, 0));
        source.SetLocated(vekCoordinate(10, 20, 30), "Probe1");
        vekUTestDataSaver saver("Session");
        // The cast chooses the equipment side of the sphere, which is also a tree node, as the
        // object to be saved.
        saver.SaveAll(static_cast<vekEquipment&>(source));
        // The saved nodes belong to the local saver and go away with it, so they are copied into
        // the caller's root.
        CopyNode(saver.GetRoot(), root);
        // CopyNode does not copy the attributes of the root itself, so name and type are set here.
        // A caller may replace the name afterwards, as the test of the sphere without a radius
        // does.
        root.SetAttribute("name", "PropSphere");
        root.SetAttribute("type", "Sphere");
    }

    // Copies the text of the node and then each child with its whole subtree by recursion.
    // Children are counted from 1. The attributes of the node passed in first are not copied, only
    // those of the nodes below it, and of these only the four named in the loop; a further
    // attribute needs an entry there.
    static void CopyNode(const vekUTestDataNode& from, vekUTestDataNode& to)
    {
        to.SetText(from.GetText());
        for (int i = 1; i <= from.GetChildCount(); ++i)
        {
            const vekUTestDataNode* child = from.GetChildAt(i);
            vekUTestDataNode* copy = to.AddChild(child->GetName());
            for (const char* attribute : {"name", "class", "base", "id"})
            {
                vekString value;
                // An attribute the source lacks is not created in the copy, so a loader can still
                // tell a missing one from an empty one.
                if (child->GetAttribute(attribute, value))
                    copy->SetAttribute(attribute, value);
            }
            CopyNode(*child, *copy);
        }
    }

    // Reader and session last for this one call, so the same element can be read from its start
    // again, as the second add of PropSphere does. The result is null when the part is refused;
    // otherwise the manager owns it.
    vekCalibrationPart* Add(vekCalPartMGR& manager, const vekUTestDataNode& element)
    {
        vekUTestDataLoader reader(element);
        vekSessionLoader session(&reader);
        return manager.AddPart(session);
    }

    // Covers a full element, a repeated one, one with a bad radius and one with almost nothing in
    // it, all against one manager, so the counts build on each other.
    void TestPropertyAdd()
    {
        vekCalPartMGR manager;
        auto* first = manager.CreateSphereFromFile(vekFileName(GetDataFilePath("sphere1.cfg")));
        vekUTestDataNode element("vekCalibrationPart");
        MakeElement(element, 6.5);
        // The cast gives null both for a refused part and for a part of another kind, so check 20
        // covers both cases.
        vekCalibrationSphere* added = dynamic_cast<vekCalibrationSphere*>(Add(manager, element));
        Assert(20, added != nullptr && added->GetSphereRadius() == 6.5 && added->GetLocation() == vekCoordinate(10, 20, 30) &&
                       added->GetStalkDirection() == vekVector(0, 1, 0) && added->GetLocatedWith() == "Probe1",
               "The property add makes a sphere with the element's values");
        // An add from XML leaves the selection alone. That differs from CreatePart with a value
        // list, where the part made last becomes the selected one, as check 60 in TestDialogs
        // relies on.
        Assert(21, first != nullptr && first->IsSelected() && added != nullptr && !added->IsSelected(),
               "The previous default part stays selected");
        const vekUTestDataNode* guid = nullptr;
        // Looks for a GUID child directly below each child of the element and stops at the first.
        // If the element has none there is nothing to compare, and check 22 then asks only that
        // the part was made.
        for (int i = 1; i <= element.GetChildCount() && guid == nullptr; ++i)
            guid = element.GetChildAt(i)->FindChild("GUID");
        Assert(22, added != nullptr && (guid == nullptr || !(added->vekEquipment::GetGUID() == guid->GetText())),
               "A part added from XML gets a new GUID");
        // The count of 2 stands for sphere1 from the file and PropSphere from the first add.
        Assert(23, Add(manager, element) == nullptr && manager.GetChildren().GetCount() == 2,
               "A second add of the same name is refused");

        vekUTestDataNode bad("vekCalibrationPart");
        // The element gets a name of its own; under the name PropSphere it would be refused as a
        // duplicate, and the radius of 0 would not be tested.
        MakeElement(bad, 0);
        bad.SetAttribute("name", "NoRadius");
        Assert(24, Add(manager, bad) == nullptr && manager.GetChildren().GetCount() == 2,
               "Should not have added a sphere without a radius");

        vekUTestDataNode partial("vekCalibrationPart");
        // Name, type and radius are all this element holds. The type is given in lower case and
        // must come back as "Sphere"; the clearance of 7 and the distance of 10 are not in the
        // element and can only be defaults.
        partial.SetAttribute("name", "Partial");
        partial.SetAttribute("type", "sphere");
        SetChild(partial, "SphereRadius", "4");
        auto* made = dynamic_cast<vekCalibrationSphere*>(Add(manager, partial));
        Assert(25, made != nullptr && made->GetSphereRadius() == 4 && made->GetStalkClearance() == 7 &&
                       made->GetApproachDistance() == 10 && made->GetType() == "Sphere",
               "A partial element is completed by the defaults");
    }

    // Sends three updates in turn to one sphere. Each must work on the part in place, so the
    // pointer and the GUID are checked after every stage and the values once at the end.
    void TestPropertyUpdate()
    {
        vekCalPartMGR manager;
        vekUTestDataNode element("vekCalibrationPart");
        MakeElement(element, 6.5);
        auto* sphere = dynamic_cast<vekCalibrationSphere*>(Add(manager, element));
        // Everything below uses the sphere directly, so the test ends here when there is none.
        if (!Assert(30, sphere != nullptr, "The sphere to update is added"))
            return;
        // A copy of the text taken before the first update, so that the later comparison is with
        // the old identity and not with whatever the part holds by then.
        const vekString guid = sphere->vekEquipment::GetGUID();

        struct Row
        {
            const char* field;
            const char* text;
        };
        const Row position[] = {{"Located", "true"}};
        // These are the values check 33 expects at the end, so a change here must be made there as
        // well. Name and type are left out on purpose, because check 34 asks that an update
        // without them keeps them.
        const Row all[] = {{"SphereRadius", "8.25"}, {"StalkClearance", "9.5"}, {"StalkRadius", "3"},
                           {"NumberOfTouchPoints", "9"}, {"SearchDistance", "2"}, {"ApproachDistance", "3"},
                           {"LocatedWith", "Probe2"}, {"HeightOffBed", "99"}, {"MinusXPlusYClear", "true"}};
        // Each field here was given a good value by the stage before: 8.25, 3 and 99. Those must
        // survive a word, an empty text and a text that only contains a digit.
        const Row badValues[] = {{"SphereRadius", "wide"}, {"StalkRadius", ""}, {"HeightOffBed", "x9"}};
        struct Stage
        {
            const Row* rows;
            int count;
        };
        // The order matters: bad values come last, or the good ones would cover up any damage they
        // did. The counts are written by hand because a pointer to the rows does not carry their
        // number, so a new row also needs its count raised here.
        const Stage stages[] = {{position, 1}, {all, 9}, {badValues, 3}};
        for (const Stage& stage : stages)
        {
            // A new element for each stage holds only that stage's fields. What it does not name
            // must stay as it is, so the update is tested as a change and not as a replacement.
            vekUTestDataNode update("vekCalibrationPart");
            for (int i = 0; i < stage.count; ++i)
                SetChild(update, stage.rows[i].field, stage.rows[i].text);
            // The address of the row array tells which stage is running. The location is a nested
            // element with three children, which a row of field and text cannot express, so it is
            // added apart.
            if (stage.rows == position)
            {
                vekUTestDataNode* location = update.AddChild("vekCoordinate");
                location->SetAttribute("name", "Location");
                SetChild(*location, "X", "1");
                SetChild(*location, "Y", "2");
                SetChild(*location, "Z", "3");
            }
            vekUTestDataLoader reader(update);
            vekSessionLoader session(&reader);
            // Getting the same pointer back shows that the part was updated in place and not
            // replaced by a new one, which would leave every holder of the old pointer with a dead
            // part.
            Assert(31, manager.UpdatePart(*sphere, session) == sphere, "An update answers the part");
            Assert(32, sphere->vekEquipment::GetGUID() == guid, "GUID's should not have changed for an update");
        }
        // The clear direction of 4 comes from MinusXPlusYClear, the only direction the update
        // sets.
        Assert(33, sphere->GetSphereRadius() == 8.25 && sphere->GetStalkClearance() == 9.5 && sphere->GetStalkRadius() == 3 &&
                       sphere->GetNumberOfTouchPoints() == 9 && sphere->GetSearchDistance() == 2 &&
                       sphere->GetApproachDistance() == 3 && sphere->GetLocatedWith() == "Probe2" &&
                       sphere->GetHeightOffBed() == 99 && sphere->GetClearDirection() == 4,
               "Every value of the update is taken; bad values leave the values as they were");
        Assert(34, sphere->GetName() == "PropSphere" && sphere->GetType() == "Sphere", "An update keeps name and type");
    }

    void TestCreatePart()
    {
        // Declared outside the block because check 54 asks about the part after the block has
        // destroyed the manager and its parts with it.
        vekCalibrationPart* made = nullptr;
        {
            vekCalPartMGR manager;
            // The keys are those of the dialog, not of the XML: the approach distance is
            // "Approach" here and "ApproachDistance" in an element.
            vekParameterList list;
            list.SetDouble("Approach", 2.5);
            list.SetDouble("SphereRadius", 4);
            auto* first = dynamic_cast<vekCalibrationSphere*>(manager.CreatePart("S1", "sphere", &list, nullptr));
            made = first;
            Assert(50, first != nullptr && first->GetApproachDistance() == 2.5 && first->GetSphereRadius() == 4 &&
                           first->IsSelected() && vekUserContextCO::GetGlobal().Contains(static_cast<vekEquipment*>(first)),
                   "A part made from the dialog's values is selected and held by the base user context");
            // The same good list is passed both times, so the refusals can only come from the
            // name, which differs from "S1" in case alone, and from the type. The count of 1 shows
            // that neither left a part behind.
            Assert(51, manager.CreatePart("s1", "Sphere", &list, nullptr) == nullptr &&
                           manager.CreatePart("Cube1", "Cube", &list, nullptr) == nullptr && manager.GetChildren().GetCount() == 1,
                   "A taken name or a type that names no kind makes nothing");
            // Without a list the values have to come from the source part: radius 4 and distance
            // 2.5 are those of the first sphere.
            auto* copy = dynamic_cast<vekCalibrationSphere*>(manager.CreatePart("S2", "Sphere", nullptr, first));
            Assert(52, copy != nullptr && copy->GetSphereRadius() == 4 && copy->GetApproachDistance() == 2.5,
                   "A part made as a copy takes the source's values");
            // Located only after the copy was made, so S2 cannot have taken the location along and
            // the list must hold S1 alone.
            if (first != nullptr)
                first->SetLocated(vekCoordinate(1, 2, 3), "Probe");
            vekStringArray names;
            manager.GetLocatedPartNames(names);
            Assert(53, names.GetCount() == 1 && names.Find("S1") >= 0, "Only the located part is named");
        }
        Assert(54, !vekUserContextCO::GetGlobal().Contains(static_cast<vekEquipment*>(made)),
               "A deleted part leaves the user contexts");
    }

    // Drives clone, edit and add through the callback, first refused and then accepted where both
    // are possible, and watches after each step which part is the default.
    void TestDialogs()
    {
        vekCalPartMGR manager;
        vekParameterList list;
        list.SetDouble("SphereRadius", 4);
        // The list gives only the radius, so the approach distance keeps its default of 10, the
        // value check 62 expects after the refused edit.
        vekCalibrationPart* first = manager.CreatePart("S1", "Sphere", &list, nullptr);
        vekCalibrationPart* second = manager.CreatePart("S2", "Sphere", &list, nullptr);
        if (!Assert(60, first != nullptr && second != nullptr && second->IsSelected(), "Two spheres, the second selected"))
            return;
        // The callback found here is put back near the end. Nothing between the two calls returns
        // early; a return added there would leave AnswerDialogs installed for the tests that
        // follow.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(&AnswerDialogs, nullptr);
        // The command raises the clone dialog, which AnswerDialogs fills with the new name. The
        // sphere cloned is not the default one, so the check on the selection covers both the
        // source and the copy.
        first->OnCommand(vekCALPARTCMD_CLONE);
        auto* clone = dynamic_cast<vekCalibrationSphere*>(manager.FindPart("Clone1"));
        Assert(61, clone != nullptr && clone->GetSphereRadius() == 4 && second->IsSelected() && !clone->IsSelected(),
               "Cloning makes a copy under the answered name and keeps the default part");
        // The flag goes to false and the count to 0 before the command, so the one message counted
        // belongs to this edit.
        s_fieldsValid = false;
        s_messages = 0;
        first->OnCommand(vekCALPARTCMD_EDIT);
        Assert(62, first->GetApproachDistance() == 10 && s_messages == 1,
               "An edit with invalid fields changes nothing and tells the user");
        s_fieldsValid = true;
        first->OnCommand(vekCALPARTCMD_EDIT);
        // The value is read from the member and from the display node, since an edit that reached
        // only one of them would show the user something other than what the part uses.
        Assert(63, first->GetApproachDistance() == 3.5 && first->GetChildDouble("Distances/Approach Distance", 0) == 3.5,
               "An accepted edit takes the dialog's values");

        // A manager without parts is needed here, because the first part added has to become the
        // default, while the manager above has one already.
        vekCalPartMGR empty;
        s_fieldsValid = false;
        s_messages = 0;
        Assert(64, empty.AddCalibrationPart() == nullptr && empty.GetChildren().GetCount() == 0 && s_messages == 1,
               "Adding with invalid fields tells the user and adds nothing");
        s_fieldsValid = true;
        // This time the dialog is reached through the menu command and not by the direct call, and
        // the result is looked up by name because a command gives no part back.
        empty.OnCommand(vekCALPARTCMD_ADD);
        auto* added = dynamic_cast<vekCalibrationSphere*>(empty.FindPart("Added"));
        Assert(65, added != nullptr && added->GetSphereRadius() == 7 && added->IsSelected(),
               "The first part added through the dialog becomes the default");
        // The name "Added" is still free in this manager; the part of that name made just before
        // belongs to the other one.
        Assert(66, manager.AddCalibrationPart() != nullptr && second->IsSelected(),
               "With a default part the default stays");
        vekTreeData::SetCallback(previous, nullptr);
        // Only the selection is taken away. The manager still has the sphere recorded as the
        // default of its kind, and SelectDefault brings the selection back from that record. The
        // manager holds spheres only, so no plane can be found.
        second->SetSelected(false);
        manager.SelectDefault(vekDBTYPE_CALIBRATIONSPHERE);
        Assert(67, second->IsSelected() && manager.FindFirstPlane() == nullptr,
               "The recorded default is selected again; there is no plane");
    }

    // The manager owns the sphere made. The result is null when the manager refuses it, for
    // example for a name already taken, so callers test it before use.
    static vekCalibrationPart* MakeSphere(vekCalPartMGR& manager, const char* name, double radius)
    {
        vekParameterList list;
        list.SetDouble("SphereRadius", radius);
        return manager.CreatePart(name, "Sphere", &list, nullptr);
    }

    // AddCopy answers with a number: 0 for a copy made, 1 for a name already taken, 3 for a node
    // that is no calibration part or cannot be copied. The checks pair each refusal with a count
    // or a lookup to show that the target is unchanged.
    void TestDrop()
    {
        // The object works by being alive: while it exists plates find their catalogue entry and
        // can build a model. It is therefore declared before the managers and kept to the end of
        // the test.
        const vekUTestCalibrationCatalog catalogue(*this);
        vekCalPartMGR source;
        vekParameterList list;
        list.SetValue("PlateType", "ZUDAV-1 OV3");
        list.SetDouble("Height", 100);
        list.SetDouble("RaValue", 0.25);
        vekCalibrationPart* plate = source.CreatePart("P1", "Plate", &list, nullptr);
        vekCalibrationPart* sphere = MakeSphere(source, "S1", 6);

        vekCalPartMGR target;
        // Made before the drop so that the target has a default part, which the dropped plate must
        // not replace.
        vekCalibrationPart* kept = MakeSphere(target, "Kept", 4);
        vekTree* out = nullptr;
        const int result = target.AddCopy(plate, &out);
        auto* copy = dynamic_cast<vekCalibrationPlate*>(target.FindPart("P1"));
        Assert(70, result == 0 && copy != nullptr && out == copy, "A dropped plate is copied under its name");
        Assert(71, copy != nullptr && copy->GetHeight() == 100 && copy->GetRaValue() == 0.25 &&
                       copy->GetPartName() == "ZUDAV-1 OV3" && copy->GetType() == "Plate" && copy->GetModel() != nullptr,
               "The copy has the dropped plate's values and its model");
        Assert(72, kept != nullptr && kept->IsSelected() && copy != nullptr && !copy->IsSelected(),
               "The default part stays selected");
        // Passing null for the second argument is allowed when the caller has no use for the copy.
        // The count of 2 stands for Kept and P1.
        Assert(73, target.AddCopy(plate, nullptr) == 1 && target.GetChildren().GetCount() == 2,
               "A part of a name the manager has already is refused with 1");
        // The drop goes through the vekTree interface, as for any node, so it tests what the
        // manager does with a drop and not just AddCopy once more.
        vekTree& node = target;
        Assert(74, node.AcceptDrop(sphere, nullptr) == 0 && dynamic_cast<vekCalibrationSphere*>(target.FindPart("S1")) != nullptr,
               "A drop on the manager's node copies the part");

        vekTree plain(vekString("Plain"), vekDBTYPE_UNKNOWN, 0);
        // This node carries the type code of a calibration part but is a bare vekTree. It must be
        // refused like the plain one, so the type code alone may not be taken as proof of the
        // class. The count of 3 is Kept, P1 and S1.
        vekTree disguised(vekString("Disguised"), vekDBTYPE_CALIBRATIONPART, 0);
        Assert(75, target.AddCopy(&plain, nullptr) == 3 && target.AddCopy(&disguised, nullptr) == 3 &&
                       target.AddCopy(nullptr, nullptr) == 3 && target.GetChildren().GetCount() == 3,
               "A node that is no calibration part is refused with 3");

        // A real calibration part of the base class, so it passes the test on the class. Its type
        // is no kind CreatePart can make, so the refusal comes at the later step where the copy is
        // built, and only there is the user told.
        vekCalibrationPart kindless("Kindless", nullptr, vekMask(0));
        kindless.SetDefaults();
        const vekTreeEventCallback previous = vekTreeData::SetCallback(&AnswerDialogs, nullptr);
        s_messages = 0;
        const int refused = target.AddCopy(&kindless, nullptr);
        vekTreeData::SetCallback(previous, nullptr);
        Assert(76, refused == 3 && s_messages == 1 && target.FindPart("Kindless") == nullptr,
               "A part of which no copy can be made is refused with 3 and the user is told");
    }

    // Keeps apart two things that are easily mixed up: each kind has a default of its own, while
    // one part in the manager is selected. The display shows the former.
    void TestDefaultsDisplay()
    {
        vekCalPartMGR manager;
        vekCalibrationPart* sphere = MakeSphere(manager, "S1", 4);
        vekCalibrationPart* plate = manager.CreatePart("P1", "Plate", nullptr, nullptr);
        if (!Assert(79, sphere != nullptr && plate != nullptr, "A sphere and a plate are made"))
            return;
        // Made defaults as the user does, through "Set as default".
        sphere->OnCommand(vekCALPARTCMD_SET_DEFAULT);
        plate->OnCommand(vekCALPARTCMD_SET_DEFAULT);
        // A plain node serves as the place the manager hangs its branch "Default Calibration
        // Parts" under, so the number of its children tells how many branches were made.
        vekTree display(vekString("Display"), vekDBTYPE_UNKNOWN, 0);
        struct Row
        {
            const char* kind;
            const char* label;
        };
        // No plane and no RVP is made in this test, so both must read "NotSet". The sphere still
        // reads "S1" although the plate was set after it.
        const Row first[] = {{"Sphere", "S1"}, {"Plate", "P1"}, {"Plane", "NotSet"}, {"RVP", "NotSet"}};
        manager.AddDefaultPartsDisplay(display);
        for (const Row& row : first)
        {
            vekString path("Default Calibration Parts/");
            path += row.kind;
            vekString message("The default ");
            message += row.kind;
            AssertText(80, display.GetChildString(path), row.label, message);
        }
        Assert(81, plate->IsSelected() && !sphere->IsSelected(), "The default set last is selected");

        vekCalibrationPart* second = MakeSphere(manager, "S2", 5);
        if (second != nullptr)
            second->OnCommand(vekCALPARTCMD_SET_DEFAULT);
        manager.AddDefaultPartsDisplay(display);
        AssertText(82, display.GetChildString("Default Calibration Parts/Sphere"), "S2",
                   "A second display shows the sphere selected since");
        // The second call has to bring the existing branch up to date; adding another would give a
        // count of 2.
        Assert(83, display.GetChildren().GetCount() == 1, "A second display keeps one branch");
        // S1 is still in the manager when S2 goes, yet the display must read "NotSet": the default
        // of a kind does not fall back to another part of that kind by itself.
        const std::unique_ptr<vekTree> removed(second);
        manager.RemoveChild(second);
        manager.AddDefaultPartsDisplay(display);
        AssertText(84, display.GetChildString("Default Calibration Parts/Sphere"), "NotSet",
                   "A sphere taken out of the manager is no default any more");
    }

    // Saves four parts, loads them into a second manager and checks for each that there is no
    // model before LoadAllModels and the expected result after it.
    void TestLoadAllModels()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        // Declared outside the block so that the saved tree outlives the manager it came from; the
        // loaded parts can then take nothing from the source but what was written.
        vekUTestDataSaver saver("Session");
        {
            vekCalPartMGR source;
            vekParameterList plate;
            plate.SetValue("PlateType", "ZUDAV-1 OV3");
            source.CreatePart("P1", "Plate", &plate, nullptr);
            vekParameterList rvp;
            rvp.SetValue("RVPType", "ZUV-2 UDU50");
            source.CreatePart("R1", "RVP", &rvp, nullptr);
            // A plate whose type the catalogue does not have is still made and saved, as the count
            // of four shows. It must simply stay without a model after LoadAllModels and not stop
            // the others.
            vekParameterList unknown;
            unknown.SetValue("PlateType", "NO SUCH PLATE");
            source.CreatePart("P2", "Plate", &unknown, nullptr);
            MakeSphere(source, "S1", 4);
            saver.SaveAll(source);
        }
        vekCalPartMGR manager;
        {
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            manager.Load(session);
        }
        struct Row
        {
            const char* name;
            bool model;
        };
        // S1 is false because a sphere made by MakeSphere is given a radius and no catalogue part
        // name.
        const Row rows[] = {{"P1", true}, {"R1", true}, {"P2", false}, {"S1", false}};
        Assert(90, manager.GetChildren().GetCount() == 4, "The four saved parts are loaded");
        for (const Row& row : rows)
        {
            const vekCalibrationPart* part = manager.FindPart(row.name);
            // Loading alone must build nothing, also for P1 and R1, whose catalogue entries are
            // there to be found. This makes check 92 a statement about LoadAllModels.
            Assert(91, part != nullptr && part->GetModel() == nullptr, vekString("No model before LoadAllModels: ") + row.name);
        }
        manager.LoadAllModels();
        for (const Row& row : rows)
        {
            const vekCalibrationPart* part = manager.FindPart(row.name);
            vekString message(row.model ? "A model is built for " : "No model is built for ");
            message += row.name;
            // Comparing the two booleans catches a missing model as well as one that should not be
            // there.
            Assert(92, part != nullptr && (part->GetModel() != nullptr) == row.model, message);
        }
    }

    // Every kind of part saved through a session, in the default mode (only what differs
    // from a default object) and in save-all mode, loads back to parts that save the same:
    // the two writes agree and so do the values read (compared as saved whole).
    void TestSaveModes()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        vekStringArray planes;
        // The plane's name is taken from the catalogue itself. The test on the count below keeps
        // the first entry from being read out of an empty list.
        vekCalibrationPart::GetCatalogPartNames(planes, "Plane");
        vekCalPartMGR source;
        vekParameterList plate;
        plate.SetValue("PlateType", "ZUDAV-1 OV3");
        plate.SetDouble("Height", 100);
        source.CreatePart("P1", "Plate", &plate, nullptr);
        vekParameterList rvp;
        rvp.SetValue("RVPType", "ZUV-2 UDU50");
        source.CreatePart("R1", "RVP", &rvp, nullptr);
        vekParameterList plane;
        plane.SetValue("PlaneType", planes.GetCount() > 0 ? planes.GetString(0) : vekString());
        plane.SetDouble("Plane Height", 12.5);
        source.CreatePart("L1", "Plane", &plane, nullptr);
        vekCalibrationSphere* sphere = dynamic_cast<vekCalibrationSphere*>(MakeSphere(source, "S1", 4));
        if (!Assert(100, sphere != nullptr && source.GetChildren().GetCount() == 4, "Four parts to save, one of each kind"))
            return;
        // MakeSphere passes only the radius, so the stalk is set directly to bring its values into
        // the comparison too.
        sphere->SetStalkRadius(2.5);
        sphere->SetStalkDirection(vekVector(0, 1, 0));

        // A complete save of the source, made once before the loop, is the measure for the values
        // loaded in either mode.
        vekUTestDataSaver whole("Session");
        whole.SaveAll(source);
        for (const bool saveAll : {false, true})
        {
            const char* const mode = saveAll ? "save-all mode" : "default mode";
            vekUTestDataSaver first("Session");
            Save(source, first, saveAll);
            // A new manager in each pass, as the names of the pass before would otherwise be
            // taken.
            vekCalPartMGR loaded;
            {
                vekUTestDataLoader reader(first.GetRoot());
                vekSessionLoader session(&reader);
                loaded.Load(session);
            }
            vekUTestDataSaver second("Session");
            Save(loaded, second, saveAll);
            vekUTestDataSaver loadedWhole("Session");
            loadedWhole.SaveAll(loaded);
            // This check alone would miss a value that is never written, since both dumps would
            // lack it. The next one compares complete saves of the source and the loaded parts and
            // so finds such a loss.
            AssertText(101, second.GetRoot().Dump(), first.GetRoot().Dump(),
                       (vekString("Parts saved in ") + mode + " and loaded save the same").GetString());
            AssertText(102, loadedWhole.GetRoot().Dump(), whole.GetRoot().Dump(),
                       (vekString("Parts saved in ") + mode + " load back with every value").GetString());
        }
    }

    // The mode has to be set on the session before the manager is saved. The session ends with
    // this call, while the written nodes stay in the writer for the caller to read.
    static void Save(vekCalPartMGR& manager, vekUTestDataSaver& writer, bool saveAll)
    {
        vekSessionSaver session(&writer);
        session.SetSaveAll(saveAll);
        manager.Save(session);
    }
};

VEK_REGISTER_UTEST(vekCalPartMGRUTest);
