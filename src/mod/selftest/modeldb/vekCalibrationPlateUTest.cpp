// The calibration plate: its catalogue values (a name with quotes finds nothing, a value
// the catalogue lacks is reported and leaves the plate's value as it was), its extent, its
// values kept by the manager through the tree XML and a saved session, a plate sent as
// XML whose catalogue part cannot be read, which is not added, and its configuration file
// (the plate keeps its type word; a file naming another kind or holding a bad value is
// reported and changes nothing).

#include "vekCalPartMGR.h"
#include "vekCalibrationPlate.h"
#include "vekErrorMGR.h"
#include "vekGeometryUTestTools.h"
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
#include "vekUserContextCO.h"
#include "vekUserContextEx.h"

#include <cmath>
#include <memory>

using vekGeometryUTestTools::Near;

// Checks a calibration plate from catalogue lookup to saved session, one method per concern, run
// in sequence by Run, which then returns HasPassed. The methods hand nothing to each other through
// members: each builds its own plates, and its own manager or catalogue fixture where one is
// needed. What they do share is the static error list of vekErrorMGR, so it is cleared before a
// step whose messages are examined and again when that step is done. Assertion numbers are grouped
// by method, which lets a failing number lead straight to the method it came from.
class vekCalibrationPlateUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCatalogue();
        TestPersistence();
        TestDisplayAndCopy();
        TestPropertyAdd();
        TestConfigFile();
        return HasPassed();
    }

private:
    // Every value the part shows, each from k with a value of its own.
    static std::vector<vekUTestCalibrationDisplay::Row> Values(vekCalibrationPart& part, double k)
    {
        // The cast is unchecked, so this function may only be handed a plate. TestDisplayAndCopy
        // keeps to that by passing it to Check together with two plates.
        auto& plate = static_cast<vekCalibrationPlate&>(part);
        std::vector<vekUTestCalibrationDisplay::Row> rows = vekUTestCalibrationDisplay::FillBlock(plate, k, "Plate");
        // The setter and the row must use the same offset. With k = 100 the plate gets Ra 117 and
        // the row expects 117; an offset changed in one place only makes the row expect a value
        // the plate was not given.
        plate.SetRaValue(k + 17);
        rows.push_back({"Ra", k + 17, true});
        return rows;
    }

    // What the part shows, read back and copied (all but the safe position).
    void TestDisplayAndCopy()
    {
        vekCalibrationPlate plate("Shown", nullptr);
        vekCalibrationPlate copy("Copy", nullptr);
        vekUTestCalibrationDisplay::Check(*this, 60, plate, copy, &Values);
    }

    void TestCatalogue()
    {
        // This load has to come before the catalogue fixture below is built. The same name is
        // expected to fail here and to load in the next check, and the fixture is the only thing
        // that changes in between.
        vekCalibrationPlate plate("Plate", nullptr);
        Assert(0, !plate.LoadFromCatalog("ZUDAV-1 OV3") && plate.GetExtent() == 0,
               "Without an assembly manager no catalogue data is loaded");
        // Kept as a local for the whole method, because the lookups further down need the
        // catalogue it sets up.
        const vekUTestCalibrationCatalog catalogue(*this);
        Assert(1, plate.LoadFromCatalog("ZUDAV-1 OV3"), "Plate data not loaded");
        Assert(2, Near(plate.GetRaValue(), 0.003), "Ra differs to that expected");
        Assert(3, Near(plate.GetHeight(), 100) && Near(plate.GetWidth(), 52) && Near(plate.GetDepth(), 13),
               "Height, width and depth differ to those expected");
        Assert(4, Near(plate.GetWorkingLength(), 39) && Near(plate.GetWorkingWidth(), 20),
               "Working length and width differ to those expected");
        Assert(5, plate.GetCentreOffset() == vekCoordinate(0, 53, 0), "CentreOffset differs to that expected");
        // The extent is half the space diagonal of the block. For 100 x 52 x 13 the squares add up
        // to 10000 + 2704 + 169 = 12873, whose root is about 113.459, and half of that is about
        // 56.7296.
        Assert(6, Near(plate.GetExtent(), 56.729621891918), "Plate extent incorrectly calculated");
        AssertText(7, plate.GetType(), "Plate", "A plate's type is Plate");

        vekCalibrationPlate bad("BadPlate", nullptr);
        // The second name starts with a real part name and goes on with quotes. If the quote ended
        // the name early in the lookup, a part could be found and the load would succeed.
        const char* const absent[] = {"BAD_ID", "ZUDAV-1 OV3' or '1'='1", "x\"y'z", ""};
        for (const char* name : absent)
        {
            vekString message("No catalogue part is found for the name ");
            message += name;
            // An extent of 0 needs height, width and depth all to be 0, so this one comparison
            // shows that a failed load set none of the three.
            Assert(8, !bad.LoadFromCatalog(name) && bad.GetExtent() == 0, message);
        }
        // The same plate is used again because the failed loads left it blank. With all sides 10
        // the extent is half the root of 300, about 8.66, and it follows the setters without a
        // separate update call.
        bad.SetWidth(10);
        bad.SetHeight(10);
        bad.SetDepth(10);
        Assert(9, std::fabs(bad.GetExtent() - 8.6602540378) < 1e-9, "Plate extent incorrectly calculated");

        vekParameterList parameters;
        // A static call that fills a parameter list without any plate. The keys used below are
        // spelled without spaces, and the centre offset is split into one entry per axis, hence
        // CentreOffsetY.
        vekCalibrationPlate::GetCatalogParameters("ZUDAV-1 OV3", parameters);
        Assert(10, Near(parameters.GetDouble("RaValue"), 0.003) && Near(parameters.GetDouble("Height"), 100) &&
                       Near(parameters.GetDouble("WorkingWidth"), 20) && Near(parameters.GetDouble("CentreOffsetY"), 53),
               "The catalogue parameters agree with the catalogue");

        // Cleared first so that the messages examined below can only come from this one load.
        vekErrorMGR::ClearErrors();
        vekCalibrationPlate partial("Partial", nullptr);
        // The presets are not zero on purpose of the check: a load that reset a lacking value to
        // 0, instead of leaving it alone, would then be noticed. The height is not preset, as the
        // catalogue does give it.
        partial.SetRaValue(0.5);
        partial.SetWidth(7);
        partial.SetDepth(3);
        // Lacking values do not make the load fail. It returns true, takes what it can and leaves
        // a message for each gap.
        Assert(11, partial.LoadFromCatalog("PLATE Z-20"), "A plate with some catalogue values loads");
        const vekString errors = vekErrorMGR::GetErrorMessages();
        Assert(12, partial.GetHeight() == 80, "The catalogue's height is taken");
        Assert(13, partial.GetRaValue() == 0.5 && partial.GetWidth() == 7 && partial.GetDepth() == 3,
               "Values the catalogue lacks or cannot give as numbers leave the plate's values");
        Assert(14, errors.Find("no value for Ra") >= 0 && errors.Find("no value for Width") >= 0 &&
                       errors.Find("no value for Depth") >= 0,
               "Each value the catalogue lacks is reported");
        vekErrorMGR::ClearErrors();
    }

    void TestPersistence()
    {
        vekCalPartMGR manager;
        vekUserContextCO::GetGlobal().Reset();
        auto owned = std::make_unique<vekCalibrationPlate>("TestPlate", &manager);
        // The raw pointer is taken before the move, since owned is empty afterwards. The manager
        // then owns the plate, so the pointer is good only as long as manager lives.
        vekCalibrationPlate* plate = owned.get();
        plate->CreateDisplayProperties();
        manager.AddChild(std::move(owned));
        vekUserContextEx context;
        // The cast selects the vekEquipment base of the plate as the object that is added to the
        // context.
        context.GetContext().Add(static_cast<vekEquipment*>(plate), false);
        plate->SetSafePosition(vekCoordinate(7, 8, 9));
        plate->SetCentreOffset(vekCoordinate(-2, -8, -3));
        plate->SetUpDirection(vekVector(0, 0, 1));
        plate->SetFrontDirection(vekVector(0, 1, 0));
        plate->SetWorkingLength(50.44);
        plate->SetWorkingWidth(24.24);
        plate->SetHeight(15);
        plate->SetWidth(12);
        plate->SetDepth(2);
        plate->SetRaValue(23);
        // The display is updated after the last setter and before the node is read, so the check
        // below sees the final height of 15.
        plate->UpdateDisplay();
        Assert(20, plate->GetChildDouble("Type specific parameters/Dimensions/Plate Height", 0) == 15,
               "The property nodes show the values");

        vekUTestDataSaver saver("Session");
        saver.SaveAll(manager);
        vekCalPartMGR loaded;
        {
            // The reader works on the saver's tree, so saver must outlive it, and session holds a
            // pointer to reader, so reader is declared first. Both are gone at the end of the
            // block, before the loaded part is examined.
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            loaded.Load(session);
        }
        // The result is null both when no part has this name and when the part is of another kind.
        // The found flag guards the checks below, so a lost plate shows up as failed assertions
        // and not as a null access.
        auto* q = dynamic_cast<vekCalibrationPlate*>(loaded.FindPart("TestPlate"));
        const bool found = q != nullptr;
        AssertText(21, found ? q->GetName() : vekString(), "TestPlate", "Serialized Name didn't match local set.");
        AssertText(22, found ? q->GetType() : vekString(), "Plate", "Serialized Type didn't match vekDB_SD_PLATE.");
        Assert(23, found && q->GetSafePosition() == vekCoordinate(7, 8, 9), "Serialized SafePosition didn't match local set.");
        Assert(24, found && q->GetCentreOffset() == vekCoordinate(-2, -8, -3), "Serialized CentreOffset didn't match local set.");
        Assert(25, found && q->GetUpDirection() == vekVector(0, 0, 1), "Serialized UpDirection didn't match local set.");
        Assert(26, found && q->GetFrontDirection() == vekVector(0, 1, 0), "Serialized FrontDirection didn't match local set.");
        // Compared exactly, without a tolerance, so saving and loading must keep the full
        // precision of a value such as 50.44.
        Assert(27, found && q->GetWorkingLength() == 50.44 && q->GetWorkingWidth() == 24.24,
               "Serialized surface length and width didn't match local set.");
        Assert(28, found && q->GetHeight() == 15 && q->GetWidth() == 12 && q->GetDepth() == 2,
               "Serialized height, width and depth didn't match local set.");
        Assert(29, found && q->GetRaValue() == 23, "Serialized RaValue didn't match local set.");

        vekParameterList list;
        plate->FillDialogParameters(list);
        vekCalibrationPlate copy("Copy", nullptr);
        copy.ApplyDialogParameters(list);
        Assert(30, copy.GetSafePosition() == vekCoordinate(7, 8, 9) && copy.GetFrontDirection() == vekVector(0, 1, 0) &&
                       copy.GetRaValue() == 23 && copy.GetWorkingLength() == 50.44,
               "The dialog parameters carry every value");
        vekCalibrationPlate copied("Copied", nullptr);
        copied.CopyFrom(*plate);
        // The source plate holds the safe position (7, 8, 9), so a default coordinate here shows
        // it was left out. The dialog parameters above differ in this: they do carry it.
        Assert(31, copied.GetSafePosition() == vekCoordinate() && copied.GetHeight() == 15,
               "A copy takes the values except the safe position");
    }

    void TestPropertyAdd()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        vekCalPartMGR manager;
        struct Row
        {
            const char* name;
            const char* type;
            const char* partName;
            bool added;
            const char* message;
        };
        // The first row uses the type word ZAD and still has to give a plate, which the
        // dynamic_cast after the loop confirms. The third row starts with the name of a real part,
        // so it would be added if the quotes cut the name short.
        const Row rows[] = {
            {"Good", "ZAD", "ZUDAV-1 OV3", true, "A plate sent with a catalogue part is added"},
            {"Unknown", "Plate", "NO SUCH PLATE", false, "A plate whose catalogue part cannot be read is not added"},
            {"Quoted", "Plate", "ZUDAV-1 OV3' or '1'='1", false, "Quotes in the part name never find another part"},
        };
        for (const Row& row : rows)
        {
            vekUTestDataNode element("vekCalibrationPart");
            element.SetAttribute("name", row.name);
            element.SetAttribute("type", row.type);
            element.AddChild("PartName")->SetText(row.partName);
            // Cleared in each pass, so a message that names the part belongs to this row and not
            // to an earlier one.
            vekErrorMGR::ClearErrors();
            vekUTestDataLoader reader(element);
            vekSessionLoader session(&reader);
            vekCalibrationPart* part = manager.AddPart(session);
            // The returned pointer and the lookup by name must agree. A refused plate may neither
            // be returned nor remain in the manager.
            Assert(40, (part != nullptr) == row.added && (manager.FindPart(row.name) != nullptr) == row.added, row.message);
            if (!row.added)
                Assert(41, vekErrorMGR::GetErrorMessages().Find(row.name) >= 0, "A plate that is not added is reported");
        }
        // The manager is the same for all rows, so this also shows that the two refusals left the
        // plate from the first row in place.
        auto* good = dynamic_cast<vekCalibrationPlate*>(manager.FindPart("Good"));
        Assert(42, good != nullptr && good->GetHeight() == 100 && good->GetPartName() == "ZUDAV-1 OV3",
               "The added plate has its catalogue values");
        vekErrorMGR::ClearErrors();
    }

    // A part configuration file gives the section General; the plate keeps its type word,
    // and a file naming another kind, or holding a bad value, is reported and changes
    // nothing.
    void TestConfigFile()
    {
        // The 3 is the approach distance that the text sets with Approach=3. Rows added here need
        // the count of 1 in the call below raised to match.
        const vekUTestCalibrationConfig::Row rows[] = {
            {"ZAD", "Approach=3\nHeightOffBed=80\n", true, 3, "A plate file may name the plate ZAD"},
        };
        vekUTestCalibrationConfig::Check(*this, &MakePart, rows, 1, 50, 51);
    }

    static std::unique_ptr<vekCalibrationPart> MakePart()
    {
        return std::make_unique<vekCalibrationPlate>("Configured", nullptr);
    }
};

VEK_REGISTER_UTEST(vekCalibrationPlateUTest);
