// The calibration RVP artefact: its catalogue values (a name with quotes finds nothing, a
// pitch the catalogue lacks is reported and leaves the artefact's), its extent, its values
// kept by the manager through a saved session, its pitch taken from an update under
// either of its names, an RVP sent as XML without a readable catalogue part, which is
// not added, and its configuration file (the RVP keeps its type word; a file naming
// another kind or holding a bad value is reported and changes nothing).

#include "vekCalPartMGR.h"
#include "vekCalibrationRVP.h"
#include "vekErrorMGR.h"
#include "vekParameterList.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestCalibrationCatalog.h"
#include "vekUTestCalibrationConfig.h"
#include "vekUTestCalibrationDisplay.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <cmath>
#include <memory>

// Checks a calibration RVP through the catalogue, a saved session, updates, adding by the manager,
// configuration files and the display. Each method builds its own artefacts, and its own manager
// or catalogue fixture where one is needed, so nothing passes between them through members. Values
// go in through setters, the catalogue or a small tree of data nodes read by a session loader, and
// come out through the getters. The static error list is shared, so it is cleared before messages
// are examined, and the methods that provoke errors themselves clear it again at their end.
class vekCalibrationRVPUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCatalogue();
        TestPersistence();
        TestUpdate();
        TestPropertyAdd();
        TestConfigFile();
        TestDisplayAndCopy();
        return HasPassed();
    }

private:
    // Every value the part shows, each from k with a value of its own.
    static std::vector<vekUTestCalibrationDisplay::Row> Values(vekCalibrationPart& part, double k)
    {
        // Valid only for an RVP, as the cast is not checked. TestDisplayAndCopy gives Check two
        // RVPs along with this function.
        auto& rvp = static_cast<vekCalibrationRVP&>(part);
        std::vector<vekUTestCalibrationDisplay::Row> rows = vekUTestCalibrationDisplay::FillBlock(rvp, k, "RVP");
        rvp.SetPostHeight(k + 17);
        rvp.SetPostDiameter(k + 18);
        rvp.SetSpotDiameter(k + 19);
        rvp.SetSpotLocation(vekCoordinate(k + 20, k + 21, k + 22));
        rvp.SetCBPValue(k + 23);
        // Each row pairs a display path with the value set above, so the offsets must stay in
        // step. With k = 100 the spot location is (120, 121, 122) and the pitch 123. As the values
        // differ, two nodes that were swapped would be noticed.
        const vekUTestCalibrationDisplay::Row own[] = {
            {"Dimensions/Post Height", k + 17, true},   {"Dimensions/Post Diameter", k + 18, true},
            {"Dimensions/Spot Diameter", k + 19, true}, {"Spot Location/X", k + 20, true},
            {"Spot Location/Y", k + 21, true},          {"Spot Location/Z", k + 22, true},
            {"ChequerBoardPitch", k + 23, true}};
        // The RVP's own rows go after the block rows, so one list covers both groups of values.
        rows.insert(rows.end(), std::begin(own), std::end(own));
        return rows;
    }

    // What the part shows, read back and copied (all but the safe position).
    void TestDisplayAndCopy()
    {
        vekCalibrationRVP rvp("Shown", nullptr);
        vekCalibrationRVP copy("Copy", nullptr);
        vekUTestCalibrationDisplay::Check(*this, 60, rvp, copy, &Values);
    }

    void TestCatalogue()
    {
        // Must stay alive for the whole method, because the loads below look their parts up in it.
        const vekUTestCalibrationCatalog catalogue(*this);
        vekCalibrationRVP rvp("RVP", nullptr);
        // These starting values matter later: an extent of 0 is the sign of a failed load below,
        // and the approach distance of 0 is what a refused configuration file must leave.
        Assert(1, rvp.GetType() == "RVP" && rvp.GetApproachDistance() == 0 && rvp.GetSearchDistance() == 0 &&
                      rvp.GetExtent() == 0,
               "A new RVP: type RVP, both distances 0, extent 0");
        Assert(2, rvp.LoadFromCatalog("ZUV-2 UDU50"), "RVP data not loaded");
        Assert(3, rvp.GetCBPValue() == 0.5 && rvp.GetPostHeight() == 49.1 && rvp.GetPostDiameter() == 14.2 &&
                      rvp.GetSpotDiameter() == 2.5,
               "Pitch, post and spot sizes differ to those expected");
        Assert(4, rvp.GetHeight() == 100 && rvp.GetWidth() == 32 && rvp.GetDepth() == 7 && rvp.GetWorkingLength() == 22 &&
                      rvp.GetWorkingWidth() == 22 && rvp.GetCentreOffset() == vekCoordinate(16, 22.5, 0),
               "Block sizes differ to those expected");
        // Half the space diagonal again, here for 100 x 32 x 7: 10000 + 1024 + 49 = 11073, the
        // root is about 105.228, and half of that is about 52.614. The post and the spot do not
        // enter into it.
        Assert(5, std::fabs(rvp.GetExtent() - 52.61416159172357) < 1e-9, "RVP extent incorrectly calculated");
        // This catalogue part gives no spot location, so the default coordinate stays. The part
        // loaded further down does give one, which covers the other case.
        Assert(6, rvp.GetSpotLocation() == vekCoordinate(), "A Part without a spot location leaves it");

        vekCalibrationRVP bad("Bad", nullptr);
        // Both names are tried on the same RVP, and the extent is read last, after both refusals.
        // The second name begins with a real part name, so cutting it at the quote would find that
        // part.
        Assert(7, !bad.LoadFromCatalog("BAD_ID") && !bad.LoadFromCatalog("ZUV-2 UDU50' or '1'='1") && bad.GetExtent() == 0,
               "RVP data should not have been loaded");

        vekErrorMGR::ClearErrors();
        vekCalibrationRVP partial("Partial", nullptr);
        // A preset of 3 can be told apart from both the default and a pitch of 0, so the check
        // shows that the load left the pitch alone.
        partial.SetCBPValue(3);
        Assert(8, partial.LoadFromCatalog("RVP NO PITCH"), "An RVP with some catalogue values loads");
        Assert(9, partial.GetCBPValue() == 3 && vekErrorMGR::GetErrorMessages().Find("no value for ChequerBoardPitch") >= 0,
               "A pitch the catalogue lacks is reported and leaves the RVP's pitch");
        Assert(10, partial.GetSpotLocation() == vekCoordinate(1, 2, 3), "The catalogue's spot location is taken");
        vekErrorMGR::ClearErrors();
    }

    void TestPersistence()
    {
        vekCalPartMGR manager;
        auto owned = std::make_unique<vekCalibrationRVP>("TestRVPU", &manager);
        // Taken before the move, after which owned is null and the manager holds the RVP.
        vekCalibrationRVP* rvp = owned.get();
        rvp->CreateDisplayProperties();
        manager.AddChild(std::move(owned));
        // Not every block value is set: width, depth and working width keep their defaults and are
        // not compared after loading.
        rvp->SetSafePosition(vekCoordinate(7, 8, 9));
        rvp->SetCentreOffset(vekCoordinate(-2, -8, -3));
        rvp->SetFrontDirection(vekVector(0, 1, 0));
        rvp->SetWorkingLength(50.44);
        rvp->SetHeight(15);
        rvp->SetSpotLocation(vekCoordinate(45.4, 23.2, 12.2));
        rvp->SetPostHeight(22.233);
        rvp->SetPostDiameter(21.22);
        rvp->SetSpotDiameter(15.33);
        rvp->SetCBPValue(23);
        // Needed before the nodes are read, so that they show the values given by the setters
        // above.
        rvp->UpdateDisplay();
        Assert(20, rvp->GetChildDouble("Type specific parameters/ChequerBoardPitch", 0) == 23 &&
                       rvp->GetChildDouble("Type specific parameters/Dimensions/RVP Height", 0) == 15,
               "The property nodes show the values");

        vekUTestDataSaver saver("Session");
        saver.SaveAll(manager);
        vekCalPartMGR loaded;
        {
            // The session points to the reader and the reader works on the saver's tree, so they
            // are created in that order. The block ends their lives before the loaded RVP is
            // examined, which must not depend on them.
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            loaded.Load(session);
        }
        // Null if the name is not found or the part is not an RVP. The checks below test found
        // first, so they fail in that case without using the pointer.
        auto* q = dynamic_cast<vekCalibrationRVP*>(loaded.FindPart("TestRVPU"));
        const bool found = q != nullptr;
        AssertText(21, found ? q->GetType() : vekString(), "RVP", "Serialized Type didn't match vekDB_SD_RVP.");
        Assert(22, found && q->GetSafePosition() == vekCoordinate(7, 8, 9) && q->GetCentreOffset() == vekCoordinate(-2, -8, -3),
               "Serialized SafePosition and CentreOffset didn't match local set.");
        Assert(23, found && q->GetFrontDirection() == vekVector(0, 1, 0) && q->GetWorkingLength() == 50.44 && q->GetHeight() == 15,
               "Serialized block values didn't match local set.");
        Assert(24, found && q->GetSpotLocation() == vekCoordinate(45.4, 23.2, 12.2), "Serialized SpotLocation didn't match local set.");
        // Exact comparison of values such as 22.233, which must survive the round trip with no
        // digits lost.
        Assert(25, found && q->GetPostHeight() == 22.233 && q->GetPostDiameter() == 21.22 && q->GetSpotDiameter() == 15.33,
               "Serialized post and spot sizes didn't match local set.");
        Assert(26, found && q->GetCBPValue() == 23, "Serialized CBPValue didn't match local set.");
    }

    void TestUpdate()
    {
        struct Row
        {
            const char* name;
            double pitch;
        };
        // The two pitches differ and a new RVP is made for each row, so a name that is not read
        // cannot pass on the value left by the other row.
        const Row rows[] = {{"ChequerBoardPitch", 1.25}, {"CBPValue", 2.5}};
        for (const Row& row : rows)
        {
            vekCalibrationRVP rvp("RVP", nullptr);
            vekUTestDataNode update("vekCalibrationPart");
            vekString text;
            // The shortest form of %g gives "1.25" and "2.5". Both numbers are exact in binary, so
            // the text reads back to the same double and the comparison below needs no tolerance.
            text.Format("%g", row.pitch);
            update.AddChild(row.name)->SetText(text);
            vekUTestDataLoader reader(update);
            vekSessionLoader session(&reader);
            // The update goes straight to the RVP, without a manager. The element has no name or
            // type, only the one child with the pitch, so an update need not be a full description
            // of the part.
            rvp.UpdateFromLoader(session);
            vekString message("An update gives the pitch under ");
            message += row.name;
            Assert(30, rvp.GetCBPValue() == row.pitch, message);
        }
    }

    void TestPropertyAdd()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        vekCalPartMGR manager;
        const char* const partNames[] = {"", "NO SUCH RVP"};
        for (const char* partName : partNames)
        {
            vekUTestDataNode element("vekCalibrationPart");
            element.SetAttribute("name", "Refused");
            element.SetAttribute("type", "RVP");
            element.AddChild("PartName")->SetText(partName);
            vekUTestDataLoader reader(element);
            vekSessionLoader session(&reader);
            // The left side of the && is evaluated first, so the children are counted after the
            // attempt to add. A count of 0 shows that no half-built RVP stays in the manager.
            Assert(40, manager.AddPart(session) == nullptr && manager.GetChildren().GetCount() == 0,
                   "Should not have added a RVP without a readable part number");
        }
        vekUTestDataNode element("vekCalibrationPart");
        element.SetAttribute("name", "Good");
        // The type word is in lower case here and must still give an RVP; the cast below yields
        // null for any other kind.
        element.SetAttribute("type", "rvp");
        element.AddChild("PartName")->SetText("ZUV-2 UDU50");
        vekUTestDataLoader reader(element);
        vekSessionLoader session(&reader);
        auto* rvp = dynamic_cast<vekCalibrationRVP*>(manager.AddPart(session));
        Assert(41, rvp != nullptr && rvp->GetPostHeight() == 49.1, "An RVP with a catalogue part is added with its values");
        // The refusals above may have left messages in the shared list, so it is emptied for the
        // tests that follow.
        vekErrorMGR::ClearErrors();
    }

    // A part configuration file gives the section General; the RVP keeps its type word,
    // and a file naming another kind, or holding a bad value, is reported and changes
    // nothing.
    void TestConfigFile()
    {
        // The file names another kind, so its Approach=3 must not be taken over: the expected
        // approach distance is 0, the value a new RVP has. The count of 1 in the call below has to
        // follow the number of rows.
        const vekUTestCalibrationConfig::Row rows[] = {
            {"Plate", "Approach=3\nHeightOffBed=80\n", false, 0, "An RVP file that names the plate is reported and changes nothing"},
        };
        vekUTestCalibrationConfig::Check(*this, &MakePart, rows, 1, 50, 51);
    }

    static std::unique_ptr<vekCalibrationPart> MakePart()
    {
        // Gives a new RVP on each call, owned by the caller and attached to no manager, so no
        // values carry over from one use to the next.
        return std::make_unique<vekCalibrationRVP>("Configured", nullptr);
    }
};

VEK_REGISTER_UTEST(vekCalibrationRVPUTest);
