// Head angles: construction from A and B or A, B and C, the setters with their tolerance,
// copies and equality (calibration not compared), direct access, the missing-C marker, the
// name, the registry and saving with the embedded calibration.

#include "vekCalibration.h"
#include "vekClassInfo.h"
#include "vekGeometryUTestTools.h"
#include "vekHeadAngle.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <memory>

using namespace vekGeometryUTestTools;

namespace {
// Counts the calls that SetAB makes through the virtual slots.
class CountingHeadAngle : public vekHeadAngle
{
public:
    // Starting at 0, 0 lets a test choose which of the two setters sees a change.
    CountingHeadAngle() : vekHeadAngle(0, 0, vekCalibration(0)) {}
    // The call is counted and then passed on, and the base's answer is returned unchanged, so
    // SetAB still learns whether A changed.
    bool SetA(double a) override
    {
        ++m_setACalls;
        return vekHeadAngle::SetA(a);
    }
    bool SetB(double b) override
    {
        ++m_setBCalls;
        return vekHeadAngle::SetB(b);
    }
    int m_setACalls = 0;
    int m_setBCalls = 0;
};
} // namespace

// Run covers construction, setters and copies with a running check number. The other tests are
// independent of each other and of Run's objects and use fixed numbers from 1000 up.
class vekHeadAngleUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        const vekCalibration calibration(0);
        vekHeadAngle h1(1.2, 99.99, calibration);
        Assert(check++, Near(h1.GetA(), 1.2), "A not set properly");
        Assert(check++, Near(h1.GetB(), 99.99), "B not set properly");
        h1.SetAB(3.3, 4.4);
        Assert(check++, Near(h1.GetA(), 3.3), "A not set properly");
        Assert(check++, Near(h1.GetB(), 4.4), "B not set properly");
        h1.SetA(5.5);
        h1.SetB(6.6);
        h1.SetC(7.7);
        Assert(check++, Near(h1.GetA(), 5.5), "A not set properly");
        Assert(check++, Near(h1.GetB(), 6.6), "B not set properly");
        Assert(check++, Near(h1.GetC(), 7.7), "C not set properly");
        vekHeadAngle h2(h1);
        Assert(check++, h2 == h1, "Copy constructor failed to copy all variables");
        Assert(check++, Near(h1.GetARef(), 5.5), "Accessed wrong A val");
        Assert(check++, Near(h1.GetBRef(), 6.6), "Accessed wrong B val");
        Assert(check++, Near(h1.GetCRef(), 7.7), "Accessed wrong C val");
        // h1 moves away from h2 first, so the equality below can hold only if the assignment
        // really copied the new angles.
        h1.SetAB(33.3, 44.4);
        h1.SetC(55.5);
        h2 = h1;
        Assert(check++, h2 == h1, "==operator failed to copy all variables");
        const vekHeadAngle h3(-3.4, 56.7, -78.9, calibration);
        Assert(check++, Near(h3.GetA(), -3.4), "A not set properly");
        Assert(check++, Near(h3.GetB(), 56.7), "B not set properly");
        Assert(check++, Near(h3.GetC(), -78.9), "C not set properly");
        TestIsCValid(check);

        TestSetters();
        TestEquality();
        TestCalibrationCopies();
        TestName();
        TestRegistryAndSaving();
        return HasPassed();
    }

private:
    // Follows one head angle through valid, invalidated and valid again. The counter is a
    // reference so that the numbers continue those of Run.
    void TestIsCValid(int& check)
    {
        vekHeadAngle h4(0, 0, 150, vekCalibration(0));
        Assert(check++, h4.IsCValid(), "IsCValid() should have returned true");
        h4.InvalidateC();
        Assert(check++, !h4.IsCValid(), "IsCValid() should have returned false");
        // An ordinary SetC makes C valid again, and 0 is a valid C like any other.
        h4.SetC(0);
        Assert(check++, h4.IsCValid(), "IsCValid() should have returned true");
        h4.SetC(1e9);
        Assert(check++, h4.IsCValid(), "IsCValid() should have returned true");
        // A large negative C counts as missing although InvalidateC was not called, while the same
        // size with a plus sign is valid. Validity thus depends on the value of C, and a caller
        // can lose it through SetC.
        h4.SetC(-1e9);
        Assert(check++, !h4.IsCValid(), "IsCValid() should have returned false");
    }

    void TestSetters()
    {
        // The start lies 1e-10 above 90, so setting 90 is within the tolerance. The old value must
        // stay exactly as it was and not be replaced by the nearly equal one.
        vekHeadAngle h(90 + 1e-10, 0, vekCalibration(0));
        Assert(1000, !h.SetA(90) && h.GetA() == 90 + 1e-10, "SetA within 1e-9 should change nothing and answer false");
        Assert(1001, h.SetA(90.00001) && h.GetA() == 90.00001, "SetA beyond 1e-9 should store and answer true");
        // The tolerance includes its bound: a step of exactly 1e-9 from 0 is no change, and 2e-9
        // is. The comparisons are exact so that a value stored by mistake would show.
        Assert(1002, !h.SetB(1e-9) && h.GetB() == 0 && h.SetB(2e-9) && h.GetB() == 2e-9,
               "SetB should count 1e-9 as no change and 2e-9 as a change");
        // C is 0 when only A and B are given, so setting 0 changes nothing and -1 does.
        Assert(1003, !h.SetC(0) && h.SetC(-1), "SetC should answer whether C changed");

        CountingHeadAngle counting;
        // A stays 0 and B goes from 0 to 5, so the true answer has to come from SetB alone. The
        // unchanged A must not keep SetAB from calling either setter.
        const bool changed = counting.SetAB(0, 5);
        Assert(1004, changed && counting.m_setACalls == 1 && counting.m_setBCalls == 1 && counting.GetB() == 5,
               "SetAB where only B changes should answer true and still call SetA through its slot");
        // The counts go from 1 to 2 for both setters although nothing changes. A derived class
        // that overrides SetA or SetB therefore sees every SetAB in this test.
        Assert(1005, !counting.SetAB(0, 5) && counting.m_setACalls == 2 && counting.m_setBCalls == 2,
               "SetAB without a change should answer false and call both setters");
    }

    // Compares one head angle with variations of it. The cases 5e-10 and 2e-9 lie on either side
    // of the 1e-9 tolerance, and the last case differs in its calibration state only.
    void TestEquality()
    {
        const vekHeadAngle a(10, 20, 30, vekCalibration(0));
        struct Case
        {
            vekHeadAngle other;
            bool equal;
            const char* message;
        };
        const Case cases[] = {
            {vekHeadAngle(10 + 5e-10, 20, 30, vekCalibration(0)), true, "A differing by 5e-10 should be equal"},
            {vekHeadAngle(10, 20 - 1e-10, 30, vekCalibration(0)), true, "B differing by 1e-10 should be equal"},
            {vekHeadAngle(10, 20, 30 + 2e-9, vekCalibration(0)), false, "C differing by 2e-9 should not be equal"},
            {vekHeadAngle(10.1, 20, 30, vekCalibration(0)), false, "Another A should not be equal"},
            {vekHeadAngle(10, 20, 30, vekCalibration(vekCalibration::CALIBRATED)), true,
             "Another calibration state should not matter"},
        };
        int check = 1010;
        // Both operators are asked in each case, because != must always be the opposite of ==.
        for (const Case& c : cases)
            Assert(check++, (a == c.other) == c.equal && (a != c.other) != c.equal, c.message);
    }

    // Three ways of copying keep different parts of the calibration. Building from a calibration
    // keeps state and times only, copying a head angle keeps the errors as well, and assigning
    // also leaves the target its own file name.
    void TestCalibrationCopies()
    {
        vekCalibration calibration(vekCalibration::CALIBRATED);
        calibration.SetCalibrateTime(1000);
        // The error and the file name are set here so that the check can see them dropped: the
        // built head angle must answer 0 and an empty name, but still have the time 1000.
        calibration.SetRMSError(0.5);
        calibration.SetFileName("probe.prb");
        const vekHeadAngle built(1, 2, calibration);
        Assert(1020, built.GetCalibration().GetFlags() == vekCalibration::CALIBRATED &&
                         built.GetCalibration().GetCalibrateTime() == 1000 && built.GetCalibration().GetRMSError() == 0 &&
                         built.GetCalibration().GetFileName().IsEmpty() && built.GetC() == 0,
               "A head angle should copy-construct its calibration: state and times, no errors, no file name");

        vekHeadAngle source(3, 4, calibration);
        // Building source has already dropped the error and the file name, so they are set again
        // on the calibration that the head angle itself holds.
        source.GetCalibration().SetRMSError(0.25).SetFileName("source.prb");
        const vekHeadAngle copy(source);
        Assert(1021, copy.GetCalibration().GetRMSError() == 0.25 && copy.GetCalibration().GetFileName().IsEmpty() &&
                         copy.GetCalibration().GetCalibrateTime() == 1000,
               "A copied head angle should take the state, times and errors but no file name");

        vekHeadAngle target(0, 0, vekCalibration(0));
        // The target gets a different name from the source, which tells a kept name from a copied
        // or a cleared one.
        target.GetCalibration().SetFileName("target.prb");
        target = source;
        Assert(1022, target == source && target.GetCalibration().GetRMSError() == 0.25 &&
                         SameText(target.GetCalibration().GetFileName(), "target.prb"),
               "An assigned head angle should keep its own calibration file name");

        target.SetCalibrated(true);
        // The flags are compared as a whole and not by one bit, so no other flag may be left set.
        Assert(1023, target.IsCalibrated() && target.GetCalibration().GetFlags() == vekCalibration::CALIBRATED,
               "SetCalibrated(true) should calibrate the head angle");
        target.SetCalibrated(false);
        Assert(1024, !target.IsCalibrated() && target.GetCalibration().GetFlags() == vekCalibration::NOT_CALIBRATED,
               "SetCalibrated(false) should leave it not calibrated");
    }

    void TestName()
    {
        struct Case
        {
            double a, b;
            const char* name;
        };
        // The name holds A and B with one decimal each, and a minus sign follows the dash
        // directly, as in A90.0-B-90.0. C is 12 in every case and must not appear in it.
        const Case cases[] = {
            {90, -90, "A90.0-B-90.0"}, {105, -180, "A105.0-B-180.0"}, {0, 0, "A0.0-B0.0"}, {7.5, 352.5, "A7.5-B352.5"},
        };
        int check = 1030;
        for (const Case& c : cases)
        {
            const vekHeadAngle h(c.a, c.b, 12, vekCalibration(0));
            Assert(check++, h.GetName().CompareWithCase(c.name), vekString("The name should be ") + c.name + ", not " + h.GetName());
        }
    }

    void TestRegistryAndSaving()
    {
        // A class missing from the registry leaves made empty and the cast null, so the check
        // fails without a null being read.
        const vekClassInfo* info = vekClassInfo::Find("vekHeadAngle");
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* created = dynamic_cast<const vekHeadAngle*>(made.get());
        Assert(1040, created && created->GetA() == 0 && created->GetB() == 0 && created->GetC() == 0 &&
                         created->IsCValid() && created->GetCalibration().GetFlags() == 0,
               "The registry should make a head angle 0, 0, 0 with calibration state 0");
        // Clone answers null for a head angle, so code that needs a copy must use the copy
        // constructor or assignment.
        Assert(1041, vekHeadAngle().Clone() == nullptr, "A head angle keeps the root's Clone");

        vekHeadAngle original(45, 270, 12.5, vekCalibration(0));
        original.SetCalibrated(true);
        // The error limit is set to a value of its own so that the loaded head angle shows whether
        // the calibration was read back with its contents.
        original.GetCalibration().SetMaxError(0.003);
        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SetSaveAll(true);
            saver.SaveObject(&original, "Head");
        }
        // Children count from 1, so this is the section of the saved head angle. Both lookups
        // allow for null, and a missing node fails the check.
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        const vekUTestDataNode* calibration = section ? section->FindChild("vekCalibration") : nullptr;
        vekString name;
        // The embedded calibration is found by its class name and carries its member name in the
        // name attribute.
        Assert(1042, section && SameText(section->GetName(), "vekHeadAngle") && section->FindChild("A") && section->FindChild("B") &&
                         section->FindChild("C") && calibration && calibration->GetAttribute("name", name) &&
                         SameText(name, "Calibration"),
               "A head angle should save A, B, C and its calibration embedded as Calibration");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* loaded = dynamic_cast<const vekHeadAngle*>(object.get());
        // Equality covers A, B and C only, so the state, the time and the error limit are checked
        // one by one. The time is compared with that of the original and not with a fixed number.
        Assert(1043, loaded && *loaded == original && loaded->IsCalibrated() &&
                         loaded->GetCalibration().GetCalibrateTime() == original.GetCalibration().GetCalibrateTime() &&
                         loaded->GetCalibration().GetMaxError() == 0.003,
               "The loaded head angle should equal the saved one, with its calibration");
    }
};

VEK_REGISTER_UTEST(vekHeadAngleUTest);
