// Calibration state: the flags and their texts, calibrating, enforced and unenforced
// expiry, copies and assignment, the expiry span, and saving: times written by this program
// come back unchanged from their 32-bit saved form, also after 2038.

#include "vekCalibration.h"
#include "vekCastError.h"
#include "vekClassInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekTimeStamp.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <memory>

namespace {
// Number of range errors reported so far. TestSavedForms sets it to zero and then reads it as
// differences, so that one counter serves three saves in a row.
int g_castErrors = 0;

// Stands in for the program's cast error handler while TestSavedForms runs. The arguments are
// ignored, since the checks depend on how often it is called and not on what it is told.
int CountCastError(const char*, int, const char*)
{
    // A save that reports two errors gives 2 here, so the checks for exactly 1 would also catch a
    // value reported twice.
    ++g_castErrors;
    return 0;
}
} // namespace

// Each test builds its own records, so the tests do not depend on one another. The check numbers
// run in blocks per test; where a table drives the checks, the number counts up from the first
// row, so adding rows must not run into the next block.
class vekCalibrationUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDefault();
        TestCalibrated();
        TestExpiry();
        TestNotCalibrated();
        TestStateTexts();
        TestFlags();
        TestCopies();
        TestSaving();
        return HasPassed();
    }

private:
    void TestDefault()
    {
        // The record is const, which limits this test to what can be asked without changing the
        // record.
        const vekCalibration c;
        vekString text;
        Assert(1, !c.IsCalibrated() && !c.IsExpired() && c.GetFlags() == 0, "A default calibration should not be calibrated");
        // GetStateText fills the string passed in and also returns the text, and both ways of
        // getting it are compared.
        Assert(2, SameText(c.GetStateText(text), "Not Calibrated") && SameText(text, "Not Calibrated"),
               "A default calibration should read Not Calibrated");
        Assert(3, c.GetCalibrateTime() == 0 && c.GetExpireTime() == 0 && c.GetFileName().IsEmpty() &&
                      c.GetRMSError() == 0 && c.GetMinError() == 0 && c.GetMaxError() == 0,
               "A default calibration should have no times, no file name and no errors");
    }

    void TestCalibrated()
    {
        // Starts with two flags, a calibrate time and an expiry, so that the checks can tell
        // replacing the old state from merely adding the calibrated flag to it.
        vekCalibration c(vekCalibration::FAILED | vekCalibration::EXPIRED);
        c.SetCalibrateTime(5);
        c.SetExpiry(1, 0, 0, 0);
        // The clock is read on both sides of the call. The stamp has to lie between the two
        // readings, which holds even when the second changes in between.
        const int64_t before = GetTimeNow();
        c.SetCalibrated(true);
        const int64_t after = GetTimeNow();
        Assert(10, c.GetFlags() == vekCalibration::CALIBRATED && c.IsCalibrated(),
               "SetCalibrated(true) should leave exactly the calibrated flag");
        Assert(11, c.GetCalibrateTime() >= before && c.GetCalibrateTime() <= after && c.GetExpireTime() == 0,
               "SetCalibrated(true) should stamp the current time and clear the expiry");
    }

    void TestExpiry()
    {
        // Read once, so that the past times below all count back from the same moment.
        const int64_t now = GetTimeNow();
        vekCalibration c;
        c.SetCalibrated(true);
        // The enforced flag has to be added after SetCalibrated(true), because that call leaves
        // the calibrated flag alone in the mask and would drop it.
        c.SetFlags(vekCalibration::EXPIRY_ENFORCED, vekCalibration::FLAGS_ADD);
        // The span is added to the calibrate time, which SetCalibrated has just stamped. Twelve
        // seconds leave a slow run enough room to reach the check before the expiry passes.
        c.SetExpiry(0, 0, 0, 12);
        Assert(20, c.IsCalibrated() && !c.IsExpired() && c.GetCalibrateTime() < c.GetExpireTime(),
               "An enforced expiry 12 s ahead should not have expired yet");

        // Calibrated 14 s ago with the same expiry: now past it.
        c.SetCalibrateTime(now - 14);
        // The expiry is set again after the calibrate time because the span counts from the time
        // the record holds at the call: now - 14 + 12 gives now - 2, which is already past.
        c.SetExpiry(0, 0, 0, 12);
        Assert(21, !c.IsCalibrated() && c.IsExpired(), "An enforced expiry that has passed should count");
        // The answers are worked out from the times at each question. The calibrated flag is
        // therefore still set although IsCalibrated already says false, and the two disagree until
        // CheckExpiry is called.
        Assert(22, (c.GetFlags() & vekCalibration::EXPIRED) == 0 && (c.GetFlags() & vekCalibration::CALIBRATED) != 0,
               "IsCalibrated should change nothing: no expired flag before CheckExpiry");
        // This call writes the expiry into the mask: the calibrated and enforced flags go, expired
        // and not calibrated come, and the expire time becomes 0. IsExpired then answers false,
        // since there is no expiry left to pass, while the state text still says Expired.
        c.CheckExpiry();
        vekString text;
        Assert(23, c.GetFlags() == (vekCalibration::EXPIRED | vekCalibration::NOT_CALIBRATED) && c.GetExpireTime() == 0 &&
                       SameText(c.GetStateText(text), "Expired") && !c.IsExpired(),
               "CheckExpiry should turn the record into expired, not calibrated, without expiry");

        // Calibrated through the automatic flag alone, without CALIBRATED, so CheckExpiry has to
        // accept either flag as calibrated before it turns the record into an expired one.
        vekCalibration automatic(vekCalibration::AUTO_CALIBRATED | vekCalibration::EXPIRY_ENFORCED);
        automatic.SetCalibrateTime(now - 100);
        // One minute from now - 100 gives now - 40, so the expiry has passed.
        automatic.SetExpiry(0, 0, 1, 0);
        automatic.CheckExpiry();
        Assert(24, automatic.GetFlags() == (vekCalibration::AUTO_CALIBRATED | vekCalibration::EXPIRED | vekCalibration::NOT_CALIBRATED),
               "CheckExpiry should keep the automatic flag");

        // The expire time becomes now - 90 and is past, but the enforced flag is absent.
        // CheckExpiry must leave the mask exactly as SetCalibrated made it.
        vekCalibration unenforced;
        unenforced.SetCalibrated(true);
        unenforced.SetCalibrateTime(now - 100);
        unenforced.SetExpiry(0, 0, 0, 10);
        unenforced.CheckExpiry();
        Assert(25, unenforced.IsCalibrated() && !unenforced.IsExpired() && unenforced.GetFlags() == vekCalibration::CALIBRATED,
               "Without enforced expiry a passed expire time should change nothing");

        // SetExpiry is not called here. Zero stands for no expiry, so it must not be compared with
        // the clock like a real time, which would make it long past.
        vekCalibration never(vekCalibration::CALIBRATED | vekCalibration::EXPIRY_ENFORCED);
        never.SetCalibrateTime(now - 100);
        Assert(26, never.GetExpireTime() == 0 && never.IsCalibrated() && !never.IsExpired(),
               "An expire time of 0 should never expire");

        // The expiry passed at now - 99. IsExpired looks at the enforced flag and the time and
        // says true, whereas CheckExpiry needs a calibrated record to act on, so the enforced flag
        // stays in the mask.
        vekCalibration notCalibrated(vekCalibration::NOT_CALIBRATED | vekCalibration::EXPIRY_ENFORCED);
        notCalibrated.SetCalibrateTime(now - 100);
        notCalibrated.SetExpiry(0, 0, 0, 1);
        notCalibrated.CheckExpiry();
        Assert(27, notCalibrated.IsExpired() && notCalibrated.GetFlags() == (vekCalibration::NOT_CALIBRATED | vekCalibration::EXPIRY_ENFORCED),
               "IsExpired should not look at the calibrated flags, CheckExpiry should leave an uncalibrated record");

        // One row for SetExpiry: the four parts of the span and the seconds they should add to the
        // calibrate time.
        struct Span
        {
            int32_t days, hours, minutes, seconds;
            int64_t expected;
            const char* message;
        };
        // The first row is 86400 + 7200 + 180 + 4 = 93784. The last is 30000 * 86400 = 2592000000,
        // more than the 2147483647 a signed 32-bit integer holds, so the sum has to be made in 64
        // bits.
        const Span spans[] = {
            {1, 2, 3, 4, 93784, "One day, 2 h, 3 min and 4 s should be 93784 s"},
            {0, 0, 0, -5, -5, "A negative span should lie before the calibration"},
            {30000, 0, 0, 0, 2592000000LL, "30000 days should not wrap into the past"},
        };
        // The three rows take the numbers 28 to 30.
        int check = 28;
        for (const Span& s : spans)
        {
            vekCalibration span;
            // With 1000 as the base, the negative row ends at 995 and stays clear of 0, which
            // would mean no expiry.
            span.SetCalibrateTime(1000);
            span.SetExpiry(s.days, s.hours, s.minutes, s.seconds);
            Assert(check++, span.GetExpireTime() == 1000 + s.expected, s.message);
        }
    }

    void TestNotCalibrated()
    {
        vekCalibration c;
        // Calibrating first gives the record a flag and a time that the next call has to take away
        // again.
        c.SetCalibrated(true);
        c.SetCalibrated(false);
        Assert(40, !c.IsCalibrated() && c.GetFlags() == vekCalibration::NOT_CALIBRATED && c.GetCalibrateTime() == 0,
               "SetCalibrated(false) should leave the record not calibrated without a time");
        // The bit is added to a record that is already not calibrated, so both flags are set when
        // IsNeverCalibrate is asked.
        c.SetFlags(vekCalibration::NEVER_CALIBRATE, vekCalibration::FLAGS_ADD);
        Assert(41, !c.IsCalibrated() && c.IsNeverCalibrate(), "Adding never-calibrate should keep it uncalibrated");
    }

    void TestStateTexts()
    {
        struct Case
        {
            int32_t mask;
            const char* text;
            bool calibrated;
        };
        // Rows with several bits settle which text wins: 0xC2 reads Bad Form Usable although 0x40
        // and 0x02 are set too, and 0x21 reads Failed rather than Never Calibrate. The last column
        // is independent of the text: it is true exactly where 0x02 or 0x40 is set, so 0x12 reads
        // Expired and still counts as calibrated.
        const Case cases[] = {
            {0x82, "Bad Form Usable", true},   {0x84, "Bad Form Not Usable", false},
            {0x21, "Failed", false},           {0x12, "Expired", true},
            {0x01, "Never Calibrate", false},  {0x02, "Calibrated", true},
            {0x0A, "Calibrated", true},        {0x40, "Automatically Calibrated", true},
            {0x42, "Calibrated", true},        {0xC2, "Bad Form Usable", true},
            {0x24, "Failed", false},           {0x14, "Expired", false},
            {0x04, "Not Calibrated", false},   {0x00, "Not Calibrated", false},
        };
        // The fourteen rows take the numbers 50 to 63.
        int check = 50;
        for (const Case& c : cases)
        {
            const vekCalibration calibration(c.mask);
            vekString text;
            calibration.GetStateText(text);
            // The message shows the mask in decimal, so the row 0x82 appears as 130.
            Assert(check++, text.CompareWithCase(c.text) && calibration.IsCalibrated() == c.calibrated,
                   vekString("Mask ") + vekString(static_cast<int>(c.mask)) + " should read " + c.text + ", not " + text);
        }
    }

    void TestFlags()
    {
        vekCalibration c(0x06);
        // 0x06 and 0x30 share no bit, so the result 0x36 holds both sets.
        c.SetFlags(0x30, vekCalibration::FLAGS_ADD);
        Assert(70, c.GetFlags() == 0x36, "Mode 1 should add the bits");
        // 0x14 is 0x10 and 0x04, both set in 0x36, which leaves 0x22.
        c.SetFlags(0x14, vekCalibration::FLAGS_REMOVE);
        Assert(71, c.GetFlags() == 0x22, "Mode 2 should remove the bits");
        c.SetFlags(0x41, vekCalibration::FLAGS_REPLACE);
        Assert(72, c.GetFlags() == 0x41, "Mode 0 should replace the mask");
        // Modes 3 and -1 lie just outside the known range on either side. The mask 0xFF would
        // change 0x41 under replace, add or remove, so a mode taken for one of them would show.
        c.SetFlags(0xFF, 3);
        c.SetFlags(0xFF, -1);
        Assert(73, c.GetFlags() == 0x41, "Any other mode should change nothing");
    }

    void TestCopies()
    {
        vekCalibration source(vekCalibration::CALIBRATED | vekCalibration::EXPIRY_ENFORCED);
        // The time is beyond the signed 32-bit range, so a copy that passed it through a 32-bit
        // integer would come out different.
        source.SetCalibrateTime(3000000000LL);
        source.SetExpiry(1, 0, 0, 0);
        // The setters can be chained because each hands back the record. The three errors differ
        // in value and sign, so a mix-up between them would be noticed.
        source.SetRMSError(0.1).SetMinError(-0.2).SetMaxError(0.3).SetFileName("source.prb");

        // Copy construction and assignment differ on purpose in this test: the new record gets the
        // mask and the times, while its errors and file name stay at their defaults.
        const vekCalibration copy(source);
        Assert(80, copy.GetFlags() == source.GetFlags() && copy.GetCalibrateTime() == 3000000000LL &&
                       copy.GetExpireTime() == source.GetExpireTime() && copy.GetRMSError() == 0 &&
                       copy.GetMinError() == 0 && copy.GetMaxError() == 0 && copy.GetFileName().IsEmpty(),
               "A copy-constructed calibration should take the mask and times only");

        vekCalibration assigned;
        // The name is set before the assignment, so the check can tell a name that was kept from
        // one that was cleared or taken from the source.
        assigned.SetFileName("own.prb");
        assigned = source;
        // Comparing the doubles for equality is right here, because the values are handed over
        // without any arithmetic.
        Assert(81, assigned.GetFlags() == source.GetFlags() && assigned.GetExpireTime() == source.GetExpireTime() &&
                       assigned.GetRMSError() == 0.1 && assigned.GetMinError() == -0.2 && assigned.GetMaxError() == 0.3 &&
                       SameText(assigned.GetFileName(), "own.prb"),
               "An assigned calibration should take the errors and keep its own file name");
        assigned.GetFileName() = "changed.prb";
        AssertText(82, assigned.GetFileName(), "changed.prb", "GetFileName should give the member itself");
    }

    // Saves the calibration and loads it back through the registry.
    std::unique_ptr<vekClassBase> RoundTrip(const vekCalibration& original, vekUTestDataSaver& writer, bool saveAll)
    {
        {
            // The saver has a block of its own and is destroyed before the tree it wrote is read.
            vekSessionSaver saver(&writer);
            saver.SetSaveAll(saveAll);
            saver.SaveObject(&original, "Calibration");
        }
        // The tree belongs to the caller's writer and is read from memory. The caller can look
        // into the saved form afterwards, as long as its writer lives.
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The caller owns the object and gets it as the base class, so it has to cast and must
        // expect null if another type, or none, was loaded.
        return std::unique_ptr<vekClassBase>(loader.LoadObject(0));
    }

    void TestSaving()
    {
        const vekClassInfo* info = vekClassInfo::Find("vekCalibration");
        // A class missing from the registry leaves this pointer null. The cast below then gives
        // null as well, and check 90 fails instead of the program.
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* created = dynamic_cast<const vekCalibration*>(made.get());
        Assert(90, created && created->GetFlags() == 0 && created->Clone() == nullptr,
               "The registry should make a calibration with mask 0 and no Clone");

        struct Case
        {
            int64_t calibrateTime;
            int64_t expireTime;
            const char* savedCalibrateTime;
            const char* message;
        };
        // The saved text is the low 32 bits read as signed: 3000000000 - 4294967296 = -1294967296,
        // and 4294967295 becomes -1. In the second row the expire time alone crosses the signed
        // limit, one second after the calibrate time.
        const Case cases[] = {
            {1700000000LL, 1700086400LL, "1700000000", "A time before 2038 should come back unchanged"},
            {2147483647LL, 2147483648LL, "2147483647", "The last second before the 32-bit wrap should come back unchanged"},
            {3000000000LL, 3000003600LL, "-1294967296", "A time after 2038 should come back unchanged"},
            {4294967295LL, 0, "-1", "The last second of 2106 should come back unchanged"},
        };
        // Two checks per row, so the four rows take the numbers 91 to 98.
        int check = 91;
        for (const Case& c : cases)
        {
            vekCalibration original(vekCalibration::CALIBRATED | vekCalibration::EXPIRY_ENFORCED);
            original.SetCalibrateTime(c.calibrateTime);
            // An expire time of 0 means none. The call is skipped because the difference,
            // -4294967295 in the last row, would not fit the 32-bit seconds.
            if (c.expireTime != 0)
                original.SetExpiry(0, 0, 0, static_cast<int32_t>(c.expireTime - c.calibrateTime));
            original.SetFileName("head.prb");
            original.SetRMSError(0.001).SetMinError(-0.002).SetMaxError(0.003);

            vekUTestDataSaver writer("vekXMLTree");
            const std::unique_ptr<vekClassBase> object = RoundTrip(original, writer, true);
            const auto* loaded = dynamic_cast<const vekCalibration*>(object.get());
            // In the tree made by the saver the record is the second child of the root, whereas
            // LoadObject counts objects and finds it at 0.
            const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
            const vekUTestDataNode* saved = section ? section->FindChild("CalibrateTime") : nullptr;
            // The expire time is written twice under the same name even when it is 0, because this
            // save writes every value.
            Assert(check++, saved && SameText(saved->GetText(), c.savedCalibrateTime) && section->CountSections("ExpireTime") == 2,
                   "The saved form should hold the low 32 bits as a signed integer, the expire time twice");
            Assert(check++, loaded && loaded->GetCalibrateTime() == c.calibrateTime && loaded->GetExpireTime() == c.expireTime &&
                                loaded->GetFlags() == original.GetFlags() && SameText(loaded->GetFileName(), "head.prb") &&
                                loaded->GetRMSError() == 0.001 && loaded->GetMinError() == -0.002 &&
                                loaded->GetMaxError() == 0.003,
                   c.message);
        }

        TestSavedForms();
    }

    void TestSavedForms()
    {
        // Only what differs from a default calibration is written without save-all.
        vekCalibration sparse(vekCalibration::CALIBRATED);
        // Mask and calibrate time now differ from a default record, while the expire time and the
        // errors do not. Check 290 expects exactly this division.
        sparse.SetCalibrateTime(3000000000LL);
        vekUTestDataSaver writer("vekXMLTree");
        const std::unique_ptr<vekClassBase> object = RoundTrip(sparse, writer, false);
        const auto* loaded = dynamic_cast<const vekCalibration*>(object.get());
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        Assert(100, section && section->FindChild("Mask") && section->FindChild("CalibrateTime") &&
                        !section->FindChild("ExpireTime") && !section->FindChild("RMSError"),
               "A sparse save should write only the values that differ from the default");
        Assert(101, loaded && loaded->GetCalibrateTime() == 3000000000LL && loaded->GetExpireTime() == 0,
               "A sparse save should load back the same times");

        // A file holding the expire time once, as other programs may write it.
        vekUTestDataNode root("vekXMLTree");
        vekUTestDataNode* calibration = root.AddChild("vekCalibration");
        // Decimal for 0x0A, the form in which the mask is written as text.
        calibration->AddChild("Mask")->SetText("10");
        calibration->AddChild("CalibrateTime")->SetText("-1294967296");
        // Adding 4294967296 gives 3000003600, one hour after the calibrate time above.
        calibration->AddChild("ExpireTime")->SetText("-1294963696");
        vekUTestDataLoader reader(root);
        vekSessionLoader loader(&reader);
        const std::unique_ptr<vekClassBase> once(loader.LoadObject(0));
        const auto* single = dynamic_cast<const vekCalibration*>(once.get());
        Assert(102, single && single->GetFlags() == 10 && single->GetCalibrateTime() == 3000000000LL &&
                        single->GetExpireTime() == 3000003600LL,
               "A saved form holding the expire time once should load");

        // Times that 32 bits cannot carry are reported when saved.
        const vekCastErrorHandler previous = SetCastErrorHandler(CountCastError);
        g_castErrors = 0;
        vekCalibration late(vekCalibration::CALIBRATED);
        // 5000000000 is above 4294967295, the largest time that 32 unsigned bits hold. The expire
        // time stays 0, so exactly one value is out of range.
        late.SetCalibrateTime(5000000000LL);
        vekUTestDataSaver lateWriter("vekXMLTree");
        // The loaded object is dropped at once, since only the number of reported errors counts
        // here.
        RoundTrip(late, lateWriter, true);
        const int lateErrors = g_castErrors;
        vekCalibration early;
        // A time below 0 would be saved as the same bits as one near 2106, so it has to be
        // reported as well.
        early.SetCalibrateTime(-1);
        vekUTestDataSaver earlyWriter("vekXMLTree");
        RoundTrip(early, earlyWriter, true);
        const int earlyErrors = g_castErrors - lateErrors;
        // The counterexample: 3000000000 is outside the signed range but inside the unsigned one,
        // so it must be saved without a report.
        vekUTestDataSaver fineWriter("vekXMLTree");
        RoundTrip(sparse, fineWriter, true);
        const int fineErrors = g_castErrors - lateErrors - earlyErrors;
        // Put back before the check, so that a failing check is already handled with the program's
        // own handler in place.
        SetCastErrorHandler(previous);
        Assert(103, lateErrors == 1 && earlyErrors == 1 && fineErrors == 0,
               "Saving a time after 2106 or before 1970 should report a range error, others none");
    }
};

VEK_REGISTER_UTEST(vekCalibrationUTest);
