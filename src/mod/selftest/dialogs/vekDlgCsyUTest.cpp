// The coordinate-system dialog works on the very system its description points to: an origin
// set through the dialog is the system's origin, read back through either accessor.

#include "vekCoordinate.h"
#include "vekDBCoordinateSystem.h"
#include "vekDlgCsy.h"
#include "vekDlgCsyTPL.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

// A system, a description pointing to it and a dialog made from that description form a chain, and
// an origin written at the dialog's end is read back at both ends. The system is owned here and
// must outlive the other two.
class vekDlgCsyUTest : public vekUTest
{
public:
    bool Run() override
    {
        auto system = std::make_unique<vekDBCoordinateSystem>(vekString("CoordinateSystem1"));
        auto description = std::make_unique<vekDlgCsyTPL>(system.get(), 0);
        description->SetTitle(vekString("Add Coordinate System"));
        auto dialog = std::make_unique<vekDlgCsy>(*description);

        const vekCoordinate wanted(20.0, 30.0, 40.0);
        dialog->GetCoordinateSystem()->GetOrigin().SetFrom(wanted);
        const vekCoordinate& origin = dialog->GetCoordinateSystemConst()->GetOrigin();
        Assert(1, std::fabs(origin.GetX() - 20.0) <= 1e-9, "X values should be the same");
        Assert(2, std::fabs(origin.GetY() - 30.0) <= 1e-9, "Y values should be the same");
        Assert(3, std::fabs(origin.GetZ() - 40.0) <= 1e-9, "Z values should be the same");
        // The first three checks would also pass if the dialog kept a copy of its own. Reading Z
        // from the system itself rules that out.
        Assert(4, std::fabs(system->GetOrigin().GetZ() - 40.0) <= 1e-9 && description->GetName().CompareWithCase("CoordinateSystem1"),
               "the dialog did not work on the system of its description");

        // Taken down from the user to the used: dialog, description, system.
        dialog.reset();
        description.reset();
        system.reset();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgCsyUTest);
