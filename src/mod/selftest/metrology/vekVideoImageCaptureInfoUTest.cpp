// The video image capture request: defaults, one round trip of each value, assignment of
// the values (not the tag) and equality.

#include "vekUTest.h"
#include "vekVideoImageCaptureInfo.h"

// Follows one record from its defaults to a full set of values, then assigns it to a second record
// and compares the two. The filled record a is the source for the assignment checks, so its values
// must differ from the defaults for those checks to mean anything. Equality is tested both ways,
// with all values the same and with one changed.
class vekVideoImageCaptureInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekVideoImageCaptureInfo fresh;
        Assert(n++, fresh.GetVPImageCaptureMotion() == -1 && fresh.GetVPImageCaptureSet() == -1 &&
                        fresh.GetVPImageCaptureStorage() == -1,
               "The three capture values should start at -1");
        Assert(n++, fresh.GetTarget() == vekVPoint() && fresh.GetImageId().IsEmpty() &&
                        fresh.GetXMLParameters().IsEmpty() && fresh.GetImageFilePath().IsEmpty(),
               "Target zero and the texts empty at construction");
        Assert(n++, fresh.GetHeadOrientation().IsEqual(vekHeadOrientation()) &&
                        fresh.GetActiveCsy() == vekCoordinateSystem(),
               "Default head orientation and coordinate system at construction");

        vekVideoImageCaptureInfo a;
        a.SetTarget(vekVPoint(vekCoordinate(1, 2, 3)));
        a.SetImageId("Image-7");
        a.SetHeadOrientation(vekHeadOrientation(45.0, 90.0));
        a.SetXMLParameters(vekString("<p/>"));
        // Motion, set and storage get three different numbers, none of them the starting -1, so a
        // mix-up between them shows on reading back.
        a.SetVPImageCaptureMotion(1);
        a.SetVPImageCaptureSet(2);
        a.SetVPImageCaptureStorage(3);
        a.SetImageFilePath(vekFileName("/tmp/image.png"));
        a.SetActiveCsy(vekCoordinateSystem(vekString("Part")));
        // Set so that a's tag differs from the one b starts with; otherwise the later check could
        // not tell whether assignment copies the tag.
        a.SetTag("capture");
        Assert(n++, a.GetTarget() == vekVPoint(vekCoordinate(1, 2, 3)) && a.GetImageId().CompareWithCase("Image-7") &&
                        a.GetHeadOrientation().IsEqual(vekHeadOrientation(45.0, 90.0)) &&
                        a.GetXMLParameters().CompareWithCase("<p/>"),
               "Target, image id, head orientation and XML parameters should read back");
        Assert(n++, a.GetVPImageCaptureMotion() == 1 && a.GetVPImageCaptureSet() == 2 &&
                        a.GetVPImageCaptureStorage() == 3 && a.GetImageFilePath().CompareWithCase("/tmp/image.png") &&
                        a.GetActiveCsy() == vekCoordinateSystem(vekString("Part")),
               "Capture values, file path and coordinate system should read back");

        vekVideoImageCaptureInfo b;
        // Keeps the result of Assign as a separate record, so the answer can be compared as well
        // as b itself.
        const vekVideoImageCaptureInfo returned = b.Assign(a);
        // The tags of a and b differ at this point, so this also requires that equality takes no
        // account of the tag.
        Assert(n++, b == a && returned == a, "Assignment should copy every value and answer the assigned record");
        Assert(n++, b.GetTag().CompareWithCase("BADTAG"), "Assignment should leave the tag alone");
        // Changes a single value from 2 to 5 and leaves the rest equal, so the inequality can only
        // come from this one.
        b.SetVPImageCaptureSet(5);
        Assert(n++, !(b == a), "A different capture value should make the records unequal");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekVideoImageCaptureInfoUTest);
