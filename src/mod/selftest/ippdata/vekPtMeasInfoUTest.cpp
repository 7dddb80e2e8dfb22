// The point-measurement request: every field's value after construction, each setter read
// back, the head move asked for only by a valid primary alignment, the tag's number, and
// whether the head has to move.

#include "vekPtMeasInfo.h"
#include "vekString.h"
#include "vekUTest.h"

// Builds request records, reads them back and compares the results with literals; each part works
// on its own objects, so the order of the parts does not matter. Setting a primary alignment has a
// side effect on the head move flag, which is why it is kept out of the general setter check and
// tested separately. The parts use separate ranges of check numbers: 1 to 19, 80 to 99, 100 and
// 101, 110 to 118, and 130 and 131.
class vekPtMeasInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckDefaults();
        CheckSetters();
        CheckPrimaryAlignment();
        CheckTagNumbers();
        CheckHeadMoveNeeded();
        // HasPassed() must come after the parts, because the result of Run() has to take in the
        // checks they make.
        return HasPassed();
    }

private:
    void CheckDefaults()
    {
        const vekPtMeasInfo info;
        const vekVector zero(0.0, 0.0, 0.0);
        // A default-constructed orientation is the reference for "reset", so this check does not
        // depend on which angles that state holds.
        const vekHeadOrientation reset;
        Assert(1, info.GetTouchPoint() == vekCoordinate(0.0, 0.0, 0.0), "Touch point should start at 0");
        Assert(2, info.GetSurfaceNormal() == vekVector(0.0, 0.0, 1.0), "Surface normal should start as (0, 0, 1)");
        Assert(3, info.GetApproachPoint() == vekCoordinate(0.0, 0.0, 0.0) &&
                      info.GetSearchPoint() == vekCoordinate(0.0, 0.0, 0.0),
               "Approach and search points should start at 0");
        Assert(5, info.GetPrimaryAlignment() == zero && info.GetSecondaryAlignment() == zero &&
                      info.GetSearchPlane() == zero,
               "Alignments and search plane should start as zero vectors");
        Assert(8, info.GetApproach() == 0.0 && info.GetSearch() == 0.0 && info.GetRetract() == 0.0 &&
                      info.GetTipRadius() == 0.0,
               "Distances and tip radius should start at 0");
        // Both ways of asking must agree: -1 is the value of an unset type, and the separate flag
        // must be false with it.
        Assert(12, info.GetHeadTouchType() == -1 && !info.GetHeadTouchTypeSet(),
               "The head touch type should start unset (-1)");
        // -1 is the answer for a tag that has no number. The initial text BADTAG must give it, so
        // a new record cannot be taken for one with a numbered tag.
        Assert(13, info.GetTag().CompareWithCase("BADTAG") && info.GetTagAsInteger() == -1,
               "The tag should start as BADTAG, which is no number");
        Assert(14, info.GetServer() == 0, "Server should start at 0");
        Assert(15, info.GetStartingHeadOrientation().IsEqual(reset) && info.GetTargetHeadOrientation().IsEqual(reset),
               "Both head orientations should start reset");
        Assert(17, !info.IsHeadMoveRequested(), "HeadMoveRequested should have been false");
        Assert(19, info.GetXMLParameters().IsEmpty(), "XML Parameters should be empty");
    }

    // Writes one record and reads the values from a copy, so the copy constructor is tested along
    // with the setters and getters. Neighbouring fields get different values, which makes two
    // swapped fields show up as a failure. A new field needs a line in both halves.
    void CheckSetters()
    {
        vekPtMeasInfo info;
        info.SetTouchPoint(vekCoordinate(1.23, -4.56, 7.89));
        info.SetSurfaceNormal(vekVector(-0.707, 0.5, 0.707));
        info.SetApproachPoint(vekCoordinate(-12.34, 56.78, -90.12));
        info.SetSearchPoint(vekCoordinate(345.67, -890.12, 34.56));
        // The primary alignment is left out above this line because setting a valid one would ask
        // for a head move by itself, and check 97 would then no longer prove that
        // SetHeadMoveRequested() works.
        info.SetSecondaryAlignment(vekVector(0.707, 0.707, -0.5));
        info.SetSearchPlane(vekVector(-0.5, -0.707, 0.707));
        info.SetApproach(1.23);
        info.SetSearch(-4.56);
        info.SetRetract(70.89);
        info.SetTipRadius(2.123456);
        // Any type other than the initial -1 would do here; check 91 expects both the value 3 and
        // the set flag to follow from this one call.
        info.SetHeadTouchType(3);
        info.SetTag("C0002");
        info.SetStartingHeadOrientation(vekHeadOrientation(12.34, -56.78));
        info.SetTargetHeadOrientation(vekHeadOrientation(-90.12, 34.56));
        info.SetHeadMoveRequested(true);
        info.SetXMLParameters(vekXMLString(vekString("<ShutterPeriod>0.35</ShutterPeriod>")));

        const vekPtMeasInfo copy(info);
        Assert(80, copy.GetTouchPoint() == vekCoordinate(1.23, -4.56, 7.89), "Touch point incorrect");
        Assert(81, copy.GetSurfaceNormal() == vekVector(-0.707, 0.5, 0.707), "Surface Normal incorrect");
        Assert(82, copy.GetApproachPoint() == vekCoordinate(-12.34, 56.78, -90.12), "Approach point incorrect");
        Assert(83, copy.GetSearchPoint() == vekCoordinate(345.67, -890.12, 34.56), "Search point incorrect");
        Assert(85, copy.GetSecondaryAlignment() == vekVector(0.707, 0.707, -0.5), "SecondaryAlignment incorrect");
        Assert(86, copy.GetSearchPlane() == vekVector(-0.5, -0.707, 0.707), "SearchPlane incorrect");
        // Comparing doubles with == is sound here because the same literals go in and come out
        // with no arithmetic between them. A setter that scaled or normalised its value would
        // fail. The negative search distance must come back with its sign.
        Assert(87, copy.GetApproach() == 1.23 && copy.GetSearch() == -4.56 && copy.GetRetract() == 70.89,
               "Approach, search or retract incorrect");
        Assert(90, copy.GetTipRadius() == 2.123456, "TipRadius incorrect");
        Assert(91, copy.GetHeadTouchType() == 3 && copy.GetHeadTouchTypeSet(), "HeadTouchType incorrect");
        Assert(92, copy.GetTag().CompareWithCase("C0002"), "Tag incorrect");
        // This reads the number through GetTagAsInt(), while the other tag checks use
        // GetTagAsInteger(). For C0002 the letter and the leading zeros are dropped, which leaves
        // 2.
        Assert(93, copy.GetTagAsInt() == 2, "Tag as integer incorrect");
        Assert(94, copy.GetServer() == 0, "Server incorrect");
        Assert(95, copy.GetStartingHeadOrientation().IsEqual(vekHeadOrientation(12.34, -56.78)),
               "StartingHeadOrientation incorrect");
        Assert(96, copy.GetTargetHeadOrientation().IsEqual(vekHeadOrientation(-90.12, 34.56)),
               "TargetHeadOrientation incorrect");
        Assert(97, copy.IsHeadMoveRequested(), "HeadMoveRequested should have been true");
        Assert(99, copy.GetXMLParameters().CompareWithCase("<ShutterPeriod>0.35</ShutterPeriod>"),
               "Unexpected value for XML parameters");
    }

    // Uses a new record for each vector, so the flag seen in each check can come only from that
    // one call. The flag starts as false, so the zero vector must leave it alone and (0, 0, 1)
    // must turn it on.
    void CheckPrimaryAlignment()
    {
        vekPtMeasInfo zero;
        zero.SetPrimaryAlignment(vekVector(0.0, 0.0, 0.0));
        Assert(100, !zero.IsHeadMoveRequested(), "A zero primary alignment should not ask for a head move");
        vekPtMeasInfo up;
        up.SetPrimaryAlignment(vekVector(0.0, 0.0, 1.0));
        Assert(101, up.IsHeadMoveRequested() && up.GetPrimaryAlignment() == vekVector(0.0, 0.0, 1.0),
               "A valid primary alignment should be kept and ask for a head move");
    }

    void CheckTagNumbers()
    {
        struct Case
        {
            const char* tag;
            int number;
        };
        // One leading letter may stand before the digits: E0012 gives 12. Leading zeros do not
        // make the number octal, so 00001 is 1. The answer is -1 for an empty tag, a letter
        // without digits, a letter after the digits (12a), a sign (-5) and 99999999999, which is
        // above 2147483647, the largest 32-bit int.
        const Case cases[] = {{"00001", 1}, {"E0012", 12}, {"C0002", 2}, {"BADTAG", -1}, {"", -1},
                              {"12a", -1},  {"E", -1},     {"99999999999", -1}, {"-5", -1}};
        // Nine rows take the numbers 110 to 118. The next part starts at 130, so there is room for
        // eleven more rows before the numbers collide.
        int check = 110;
        for (const Case& c : cases)
        {
            vekPtMeasInfo info;
            info.SetTag(c.tag);
            vekString message;
            message.Format("The tag \"%s\" should read as %d, not %d", c.tag, c.number, info.GetTagAsInteger());
            Assert(check++, info.GetTagAsInteger() == c.number, message.GetString());
        }
    }

    // Sets neither a primary alignment nor the request flag, so the answer must come from the two
    // orientations alone. Being asked for a head move and needing one are separate questions.
    void CheckHeadMoveNeeded()
    {
        vekPtMeasInfo info;
        info.SetStartingHeadOrientation(vekHeadOrientation(30.0, 90.0));
        info.SetTargetHeadOrientation(vekHeadOrientation(30.0, 90.0));
        Assert(130, !info.IsHeadMoveNeeded(), "The same orientation before and after needs no head move");
        // Only the first angle changes, from 30 to 45, while the second stays at 90. A difference
        // in one angle must be enough.
        info.SetTargetHeadOrientation(vekHeadOrientation(45.0, 90.0));
        Assert(131, info.IsHeadMoveNeeded(), "A different target orientation needs a head move");
    }
};

VEK_REGISTER_UTEST(vekPtMeasInfoUTest);
