// ScanOnHelix passes the cases every circle or helix scan must pass, with its own texts:
// each carries the rise per turn, which lifts the last point of a turn.

#include "vekIPPCxScanOnCylinderUTestBase.h"
#include "vekIPPCxScanOnHelix.h"

namespace
{
// Feeds the argument texts, data replies and expected server lines of a helix scan into the shared
// cylinder test, which takes them as template traits. The test class below adds nothing, so a case
// is changed by changing these constants. They hang together: LastZ and R3 follow from the numbers
// of Stage2, G7 from Stage7 and G8 from Stage8.
struct HelixTraits
{
    using Command = vekIPPCxScanOnHelix;
    static constexpr int Count = 13;
    // Stage2 starts at z 0.3 and rises 10 over its 360 degrees, so the last point stands at 10.3.
    static constexpr double LastZ = 10.3;
    static constexpr const char* Extra = ", 10";
    static constexpr const char* Stage1 = "0,0,0, 50,0,0, 0,0,1, 360, 180, 10, 10";
    static constexpr const char* Stage2 = "0.1,0.2,0.3, 50.1,0.2,0.3, 0,0,1, 360, 180, 90, 10";
    static constexpr const char* Stage6 = "0,0,0, 50,0,0, 0,0,1, 360, 180, 90, 10";
    static constexpr const char* Stage7 = "0,0,0, 10,0,0, 0,0,1, 360, 180, 10, 15";
    static constexpr const char* Stage8 = "0,0,20, 0,10,20, -0.70711,0.70711,0, -360, 0, 99, -15";
    // Steps of 90 degrees lift z by 10 * 90 / 360 = 2.5: 0.3, 2.8, 5.3, 7.8, 10.3. The x of
    // 47.10061 is 0.1 + 50 - 2.99939, so the point lies inside the circle by the seventh field.
    static constexpr const char* R3 =
        "# 47.10061,0.20000,0.30000,-1.00000000,0.00000000,0.00000000,2.99939,0,0.10000,47.20061,2.80000,-0.00000000,"
        "-1.00000000,0.00000000,2.99939,0,-46.90061,0.20000,5.30000,1.00000000,-0.00000000,0.00000000,2.99939,0,"
        "0.10000,-46.80061,7.80000,0.00000000,1.00000000,0.00000000,2.99939,0,47.10061,0.20000,10.30000,-1.00000000,"
        "0.00000000,0.00000000,2.99939,0";
    static constexpr const char* R6 =
        "# 50,0,0, 1,0,0, 1,0,  35,35,1.5, 0.70711,0.70711,0, 1,0,  0,50,3, 0,1,0, 1,0,  -35,35,5, -0.70711,0.70711,0, "
        "1,0, -50,0,6.5, -1,0,0, 1,0,  -35,-35,8, -0.70711,-0.70711,0, 1,0, 0,-50,100, 0,-1,0, 1,0";
    static constexpr const char* G7 = "6 ScanOnHelix(0.00000000, 0.00000000, 0.00000000, 10.00000000, 0.00000000, "
                                      "0.00000000, 0.00000000, 0.00000000, 1.00000000, 360.00000000, 180.00000000, "
                                      "0.0001, 15.00000000)";
    static constexpr const char* G8 = "7 ScanOnHelix(0.00000000, 0.00000000, 20.00000000, 0.00000000, 10.00000000, "
                                      "20.00000000, -0.70711000, 0.70711000, 0.00000000, -360.00000000, 0.00000000, "
                                      "0.0001, -15.00000000)";
};
} // namespace

class vekIPPCxScanOnHelixUTest : public vekIPPCxScanOnCylinderUTestBase<HelixTraits>
{
};

VEK_REGISTER_UTEST(vekIPPCxScanOnHelixUTest);
