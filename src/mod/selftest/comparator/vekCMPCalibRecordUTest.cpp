// A calibration record: blank by default, setters and the full constructor store what
// they are given, equality needs type, label and points, and assignment copies all three.

#include "vekCMPCalibRecord.h"
#include "vekUTest.h"

// Builds up one record through its setters and a second through the constructor, then compares
// them while varying one part at a time. The local point collection serves as the expected value,
// so it has to be extended in step with the record under test.
class vekCMPCalibRecordUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPCalibRecord q;
        vekMeasuredPointCO points;
        AssertText(1, q.GetLabel(), "", "Expected blank label");
        AssertText(2, q.GetType(), "", "Expected blank type");
        Assert(3, q.GetPoints().IsEqual(points) && q.GetPoints().GetCount() == 0, "Expected empty meas point co");

        q.SetLabel(vekString("label1"));
        q.SetType(vekString("type1"));
        const vekCoordinate p(1, 2, 3);
        const vekMeasuredPoint p0(p, p, 0.0);
        points.AddCopy(p0);
        q.GetPoints().AddCopy(p0);
        AssertText(4, q.GetLabel(), "label1", "Expected the set label");
        AssertText(5, q.GetType(), "type1", "Expected the set type");
        Assert(6, q.GetPoints().IsEqual(points), "Expected the added meas point co");

        // From here the local collection holds two points while q keeps its one, which is the
        // difference the comparisons below depend on.
        points.AddCopy(p0);
        const vekCMPCalibRecord s(vekString("type2"), vekString("label2"), points);
        AssertText(7, s.GetLabel(), "label2", "Constructed wrong label");
        AssertText(8, s.GetType(), "type2", "Constructed wrong type");
        Assert(9, s.GetPoints().IsEqual(points) && s.GetPoints().GetCount() == 2, "Constructed wrong meas point co");
        Assert(10, !(q == s), "Expected the two to be different");

        // Type and label match those of s, so the one point against two is all that can make the
        // records differ.
        vekCMPCalibRecord sameTexts(vekString("type2"), vekString("label2"), q.GetPoints());
        Assert(12, sameTexts != s, "Records with other points should differ");
        // The points are the same as in s here, leaving letter case as the only difference.
        vekCMPCalibRecord otherCase(vekString("TYPE2"), vekString("Label2"), points);
        Assert(13, otherCase == s, "Texts should compare ignoring case");

        // Until now q differs from s in type, label and number of points, so equality afterwards
        // needs all three to have been copied.
        q = s;
        Assert(11, q == s, "Expected the two to be the same");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPCalibRecordUTest);
