// ScanOnCircle passes the cases every circle or helix scan must pass, with its own texts.

#include "vekIPPCxScanOnCircle.h"
#include "vekIPPCxScanOnCylinderUTestBase.h"

namespace
{
// Supplies the argument texts, replies and expected lines with which the shared circle and helix
// checks exercise ScanOnCircle. The base template reads these constants at compile time, and the
// derived class adds no code of its own, so a changed text here needs its matching reply, server
// line or count changed too.
struct CircleTraits
{
    using Command = vekIPPCxScanOnCircle;
    // Centre, start point and axis take three values each, and Delta, SFA and StepW one each: 9 +
    // 3 = 12.
    static constexpr int Count = 12;
    // A circle does not climb, so the Z after a full turn is still the 0.3 of the start point.
    static constexpr double LastZ = 0.3;
    static constexpr const char* Extra = "";
    static constexpr const char* Stage1 = "0,0,0, 50,0,0, 0,0,1, 360, 180, 10";
    static constexpr const char* Stage2 = "0.1,0.2,0.3, 50.1,0.2,0.3, 0,0,1, 360, 180, 90";
    static constexpr const char* Stage6 = "0,0,0, 50,0,0, 0,0,1, 360, 180, 90";
    static constexpr const char* Stage7 = "0,0,0, 10,0,0, 0,0,1, 360, 180, 10";
    static constexpr const char* Stage8 = "0,0,20, 0,10,20, -0.70711,0.70711,0, -360, 0, 99";
    static constexpr const char* R3 =
        "# 47.10061,0.20000,0.30000,-1.00000000,0.00000000,0.00000000,2.99939,0,0.10000,47.20061,0.30000,-0.00000000,"
        "-1.00000000,0.00000000,2.99939,0,-46.90061,0.20000,0.30000,1.00000000,-0.00000000,0.00000000,2.99939,0,"
        "0.10000,-46.80061,0.30000,0.00000000,1.00000000,0.00000000,2.99939,0,47.10061,0.20000,0.30000,-1.00000000,"
        "0.00000000,0.00000000,2.99939,0";
    // Seven points 45 degrees apart, from 0 to 270; those at 0, 90, 180 and 270 match the 90
    // degree step of Stage6.
    static constexpr const char* R6 =
        "# 50,0,0, 1,0,0, 1,0,  35,35,0, 0.70711,0.70711,0, 1,0,  0,50,0, 0,1,0, 1,0,  -35,35,0, -0.70711,0.70711,0, "
        "1,0, -50,0,0, -1,0,0, 1,0,  -35,-35,0, -0.70711,-0.70711,0, 1,0, 0,-50,0, 0,-1,0, 1,0";
    static constexpr const char* G7 = "6 ScanOnCircle(0.00000000, 0.00000000, 0.00000000, 10.00000000, 0.00000000, "
                                      "0.00000000, 0.00000000, 0.00000000, 1.00000000, 360.00000000, 180.00000000, "
                                      "0.0001)";
    static constexpr const char* G8 = "7 ScanOnCircle(0.00000000, 0.00000000, 20.00000000, 0.00000000, 10.00000000, "
                                      "20.00000000, -0.70711000, 0.70711000, 0.00000000, -360.00000000, 0.00000000, "
                                      "0.0001)";
};
} // namespace

class vekIPPCxScanOnCircleUTest : public vekIPPCxScanOnCylinderUTestBase<CircleTraits>
{
};

VEK_REGISTER_UTEST(vekIPPCxScanOnCircleUTest);
