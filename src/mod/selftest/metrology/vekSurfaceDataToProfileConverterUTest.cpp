// Surface-profile records to profile sections: tags give the move kinds, every value is
// carried over with the chosen head orientation; an orientation out of reach or a head
// change refused for the probe type ends the conversion and leaves the profile as it was;
// a step width of 0 is refused; the coordinate system carries points and vectors out.

#include "vekCoordinateSystem.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekMeasMethodParams.h"
#include "vekMeasMethodParamsPTR.h"
#include "vekMetrologyErrHandler.h"
#include "vekMove.h"
#include "vekString.h"
#include "vekSurfaceDataToProfileConverter.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileDataCO.h"
#include "vekUTest.h"

#include <memory>

namespace {
// Builds surface-profile records and the sections they should turn into, runs them through a
// converter and compares results and error codes. Record and Expected mirror each other: the same
// fixed numbers go in through one and are looked for through the other, so a change to either
// needs the matching change in its partner. Each test makes its own head angle calculator and
// hands the converter a plain pointer to it, declaring the calculator first so that it is
// destroyed last. The four tests share the probe vector, the machine coordinate system and a
// running check number, and do not depend on each other's results.
std::unique_ptr<vekHeadAngleCalculator> MakeCalculator(double increment)
{
    vekHeadAngleInfo limits(true);
    // For an increment of 0.001 the fourth argument becomes 0.0, and for another increment it
    // repeats the increment. The tests here pass 0.001, so they run with 0.0. The exact comparison
    // with 0.001 holds because the callers write the same literal.
    limits.SetA(0.0, 120.0, increment, increment == 0.001 ? 0.0 : increment, "A");
    limits.SetB(-180.0, 180.0, increment, increment == 0.001 ? 0.0 : increment, "B");
    const vekMeasMethodParamsPTR params(new vekMeasMethodParams(false, 3.0, vekAngle(0, 2.0), vekAngle(0, 30.0), // owned by params
                                                                vekAngle(0, 5.0)));
    return std::make_unique<vekHeadAngleCalculator>(vekHeadGeometry(limits, 250.0), params);
}

// Fills a record with a different number in nearly every field, so that a value carried into the
// wrong place shows up in the comparison with Expected. Only the tag and the step width vary: the
// tag picks the move kind, and the step width lets the refusal test pass 0 or a negative number.
vekSurfaceProfileParams Record(int tag, double stepW = 7.0)
{
    vekSurfaceProfileParams record;
    record.SetHeight(20);
    record.SetWidth(12);
    record.SetSpeed(11);
    record.SetStepW(stepW);
    record.SetAccel(25);
    record.SetX(100);
    record.SetY(200);
    record.SetZ(300);
    record.SetI(1);
    record.SetJ(2);
    record.SetK(3);
    record.SetTag(tag);
    // This pair of directions goes with the orientation A 90, B 0 that Expected sets, so the two
    // must be changed together.
    record.SetPrimaryJ(1);
    record.SetSecondaryK(1);
    return record;
}

// Builds by hand the section that Record with the same tag should become. The kind is passed in
// rather than worked out from the tag, which keeps the tag rule under test out of the expected
// value.
vekSurfaceProfileSection Expected(int tag, int kind, const vekCoordinate& point = vekCoordinate(100, 200, 300),
                                  const vekVector& vector = vekVector(1, 2, 3, true))
{
    vekMove move(kind, point, vector);
    move.SetHeadOrientation(vekHeadOrientation(90, 0), true);
    // Width comes before height here: 12 and 20 are the values Record gives to SetWidth and
    // SetHeight.
    vekSurfaceProfileSection section(move, 12, 20);
    // The record's step width of 7 is expected back as the section's point pitch.
    section.SetPointPitch(7);
    // Record sets no weave length, so this 100 is a value the conversion has to supply without the
    // record.
    section.SetWeaveLength(100);
    section.SetMoveSpeed(11);
    section.SetTag(tag);
    section.SetMoveAccel(25);
    return section;
}

// Joins one mask per probe type, both ends included: Mask(5, 10) combines the six types 5, 6, 7,
// 8, 9 and 10. With first above last the loop does not run and the result is vekMask(0).
vekMask Mask(int first, int last)
{
    vekMask mask(0);
    for (int bit = first; bit <= last; ++bit)
        mask = mask | vekMask(bit);
    return mask;
}

// The section a profile holds before a refused conversion. Its point, width and height differ from
// those of Record, so it cannot be mistaken for a converted section when the test looks at what is
// left.
vekSurfaceProfileSection Kept()
{
    return vekSurfaceProfileSection(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(7, 8, 9)), 1, 2);
}
} // namespace

class vekSurfaceDataToProfileConverterUTest : public vekUTest
{
public:
    vekSurfaceDataToProfileConverterUTest() : m_machine("Machine") {}

    bool Run() override
    {
        TestConversion();
        TestRefusals();
        TestOrientationLock();
        TestCoordinateSystem();
        return HasPassed();
    }

private:
    void TestConversion()
    {
        const auto calculator = MakeCalculator(0.001);
        vekSurfaceDataToProfileConverter converter(calculator.get(), vekHeadOrientation(90, 0), m_probe, m_machine, 0,
                                                   vekMask(0));
        vekSurfaceProfileDataCO data;
        vekSurfaceProfileCO expected;
        // Each pair is a tag and the move kind expected for it. Tags 1, 2 and 3 give kind 32,
        // while -1, 0 and the otherwise unused 7 give kind 2, so an unknown tag is converted like
        // an untagged one and not refused.
        const int pairs[][2] = {{-1, 2}, {1, 32}, {3, 32}, {2, 32}, {0, 2}, {7, 2}};
        for (const auto& pair : pairs)
        {
            data.Add(Record(pair[0]));
            expected.Add(Expected(pair[0], pair[1]));
        }
        vekSurfaceProfileCO profile;
        const vekError error = converter.ConvertAll(data, profile);
        vekString text;
        text.Format("Conversion failed with %d", error.GetCode());
        Assert(m_check++, !error.IsError(), text);
        Assert(m_check++, profile == expected, "Data was not converted to the profile correctly");
        // The comparison above tells only that something differs; this loop names the section. It
        // stops at the shorter of the two profiles because GetAt is dereferenced without a null
        // test.
        for (int i = 0; i < profile.GetCount() && i < expected.GetCount(); ++i)
        {
            const vekSurfaceProfileSection& s = *profile.GetAt(i);
            text.Format("Section %d: kind %d, A %g, B %g, tag %d", i, s.GetType(), s.GetHeadOrientation().GetA(),
                        s.GetHeadOrientation().GetB(), s.GetTag());
            Assert(m_check++, s == *expected.GetAt(i), text);
        }
    }

    // Each refusal leaves the section the profile held before the call and nothing else.
    void TestRefusals()
    {
        struct Case
        {
            const char* what;
            vekSurfaceProfileParams record;
            int code;
        };
        vekSurfaceProfileParams unreachable;
        // These directions ask for an orientation the head limits cannot give. The step width of 1
        // is needed so that the step width check does not refuse the record first with the other
        // code.
        unreachable.SetPrimaryK(-1);
        unreachable.SetSecondaryJ(1);
        unreachable.SetStepW(1);
        const Case cases[] = {{"an orientation out of reach", unreachable, vekMETROLOGY_HEAD_ORIENTATION},
                              {"a step width of 0", Record(1, 0.0), vekMETROLOGY_ZERO_LENGTH_SCAN},
                              {"a negative step width", Record(1, -7.0), vekMETROLOGY_ZERO_LENGTH_SCAN}};
        const auto calculator = MakeCalculator(0.001);
        for (const Case& c : cases)
        {
            vekSurfaceDataToProfileConverter converter(calculator.get(), vekHeadOrientation(90, 0), m_probe, m_machine, 0,
                                                       vekMask(0));
            vekSurfaceProfileDataCO data;
            // The refused record stands between two good ones. A converter that appended sections
            // as it went would leave the first one behind, and one that skipped the bad record
            // would also add the third; both would raise the count above 1.
            data.Add(Record(1));
            data.Add(c.record);
            data.Add(Record(2));
            vekSurfaceProfileCO profile;
            profile.Add(Kept());
            const vekError error = converter.ConvertAll(data, profile);
            vekString text;
            text.Format("With %s: error %d (expected %d), %d sections (expected the 1 held before)", c.what,
                        error.GetCode(), c.code, profile.GetCount());
            // The count is tested before GetAt(0) is dereferenced, so an emptied profile fails the
            // check and does not crash the test.
            Assert(m_check++, error.GetCode() == c.code && profile.GetCount() == 1 && *profile.GetAt(0) == Kept(), text);
        }
    }

    // A head change beyond 0.1 degree is refused only with the lock and a probe type 5 to 10.
    void TestOrientationLock()
    {
        struct Case
        {
            int lock;
            vekMask mask;
            double a, b;
            int code;
            const char* what;
        };
        // The record asks for A 90, B 0, and a and b are where the head starts. From A 89.8 the
        // change is 0.2, above 0.1, and is refused; from A 90.05, B 0.05 it is 0.05 on each axis
        // and passes. Types 5 and 10 test the ends of the refused range from inside, types 4 and
        // 11 from outside.
        const Case cases[] = {
            {1, Mask(5, 10), 10, 10, vekMETROLOGY_HEAD_CHANGE_IN_SCAN, "locked, types 5 to 10, from A10 B10"},
            {1, vekMask(7), 89.8, 0, vekMETROLOGY_HEAD_CHANGE_IN_SCAN, "locked, type 7, A 0.2 away"},
            {1, vekMask(5), 90, 0.2, vekMETROLOGY_HEAD_CHANGE_IN_SCAN, "locked, type 5, B 0.2 away"},
            {1, vekMask(10), 90.05, 0.05, 0, "locked, type 10, within 0.1"},
            {1, Mask(1, 4), 10, 10, 0, "locked, types 1 to 4"},
            {0, Mask(5, 10), 10, 10, 0, "not locked"},
            {1, vekMask(11), 10, 10, 0, "locked, type 11"},
        };
        const auto calculator = MakeCalculator(0.001);
        for (const Case& c : cases)
        {
            vekSurfaceDataToProfileConverter converter(calculator.get(), vekHeadOrientation(c.a, c.b), m_probe, m_machine,
                                                       c.lock, c.mask);
            vekSurfaceProfileDataCO data;
            // One record is enough, since the head change tested is the one from the converter's
            // starting orientation to the first record.
            data.Add(Record(-1));
            vekSurfaceProfileCO profile;
            const vekError error = converter.ConvertAll(data, profile);
            vekString text;
            text.Format("%s: error %d (expected %d), %d sections", c.what, error.GetCode(), c.code, profile.GetCount());
            // A code of 0 stands for success and must come with the one converted section; a
            // refusal must leave the profile empty, as it was.
            Assert(m_check++, error.GetCode() == c.code && profile.GetCount() == (c.code == 0 ? 1 : 0), text);
        }
    }

    void TestCoordinateSystem()
    {
        vekCoordinateSystem shifted("Part");
        shifted.SetOrigin(vekCoordinate(10, 20, 30));
        const auto calculator = MakeCalculator(0.001);
        vekSurfaceDataToProfileConverter converter(calculator.get(), vekHeadOrientation(90, 0), m_probe, shifted, 0,
                                                   vekMask(0));
        vekSurfaceProfileDataCO data;
        data.Add(Record(1));
        vekSurfaceProfileCO profile;
        converter.ConvertAll(data, profile);
        vekCoordinate point(100, 200, 300);
        // The expected point comes from the coordinate system itself, so the test does not repeat
        // its arithmetic. The last condition below makes sure the shift really moved the point;
        // without it, a conversion that ignored the system could pass if PointFromCsy did nothing.
        shifted.PointFromCsy(point);
        Assert(m_check++, profile.GetCount() == 1 && profile.GetAt(0)->GetPosition() == point &&
                              !(point == vekCoordinate(100, 200, 300)),
               "The point was not carried out of the coordinate system");
    }

    // Runs on through all four tests, so each check of a run gets its own number. Adding a check
    // shifts the numbers of those after it.
    int m_check = 1;
    const vekVector m_probe{0, 0, -1};
    vekCoordinateSystem m_machine;
};

VEK_REGISTER_UTEST(vekSurfaceDataToProfileConverterUTest);
