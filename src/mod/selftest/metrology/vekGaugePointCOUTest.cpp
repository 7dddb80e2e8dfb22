// The gauge-point collection: 200 additions that grow it past its first room of 8 several
// times, each item kept intact and independent of the reused source point.

#include "vekGaugePointCO.h"
#include "vekUTest.h"

// Fills a collection from one reused point and reads the items back through both the plain and the
// const access, comparing them with values worked out again from the index. Two smaller
// collections then try a raised maximum and the adding of an item that lives in the collection
// itself.
class vekGaugePointCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekGaugePointCO c;
        vekGaugePoint g;
        vekVPoint v;
        int n = 0;
        bool counts = true;
        for (int i = 0; i < 200; ++i)
        {
            g.SetFixed(i % 2 == 0);
            // The read-back below uses the same expression, i + 0.01, so the doubles can be
            // compared with == and need no tolerance.
            g.SetGaugeLift(i + 0.01);
            v.GetPointRef().Set(i + 0.25, i + 0.5, i + 0.75);
            v.GetVectorRef().Set(i + 0.125, i + 0.15, i + 0.175);
            g.SetGaugeVPoint(v);
            // These offsets differ from the first set by a few thousandths or less, so a mix-up of
            // the two stored points shows up as a wrong value.
            v.GetPointRef().Set(i + 0.253, i + 0.503, i + 0.753);
            v.GetVectorRef().Set(i + 0.1253, i + 0.1503, i + 0.1753);
            g.SetTransformedVPoint(v);
            c.Add(g);
            counts = counts && c.GetCount() == i + 1;
        }
        Assert(n++, counts, "Wrong size");
        // Five doublings, 16, 32, 64, 128 and 256: 128 is too small for 200 items.
        Assert(n++, c.GetMaxSize() == 256, "Room should have doubled from 8 to 256");
        const vekGaugePointCO& constant = c;
        bool intact = true;
        vekString first;
        // Stops after the first bad index, so the message names the earliest damaged item.
        for (int i = 0; i < 200 && intact; ++i)
        {
            const vekGaugePoint* items[2] = {c.GetAt(i), constant.GetAt(i)};
            for (const vekGaugePoint* p : items)
            {
                const vekVPoint& a = p->GetGaugeVPoint();
                const vekVPoint& b = p->GetTransformedVPoint();
                const double actual[12] = {a.GetPoint().GetX(), a.GetPoint().GetY(), a.GetPoint().GetZ(),
                                           a.GetVector().GetI(), a.GetVector().GetJ(), a.GetVector().GetK(),
                                           b.GetPoint().GetX(), b.GetPoint().GetY(), b.GetPoint().GetZ(),
                                           b.GetVector().GetI(), b.GetVector().GetJ(), b.GetVector().GetK()};
                const double expected[12] = {i + 0.25,  i + 0.5,   i + 0.75,  i + 0.125,  i + 0.15,   i + 0.175,
                                             i + 0.253, i + 0.503, i + 0.753, i + 0.1253, i + 0.1503, i + 0.1753};
                bool same = p->IsFixed() == (i % 2 == 0) && p->GetGaugeLift() == i + 0.01;
                for (int k = 0; k < 12; ++k)
                    same = same && actual[k] == expected[k];
                if (!same)
                {
                    first.Format("Item %d read back wrong", i);
                    intact = false;
                }
            }
        }
        Assert(n++, intact, intact ? "" : first.GetString());
        Assert(n++, c.GetAt(200) == nullptr && c.GetAt(-1) == nullptr, "Out-of-range items should be null");
        // A collection whose maximum is raised by a caller still never writes past its array.
        vekGaugePointCO raised;
        raised.SetMaxSize(1000);
        // 20 items are more than a first room of 8, so the storage has to grow although the
        // maximum already says 1000.
        for (int i = 0; i < 20; ++i)
            raised.Add(g);
        Assert(n++, raised.GetCount() == 20 && raised.GetAt(19)->GetGaugeLift() == g.GetGaugeLift(),
               "A raised maximum should not let items be written beyond the storage");
        // Adding one of its own items while it grows.
        vekGaugePointCO self;
        self.Add(g);
        // The reference passed in points into the collection's own array. With one item already
        // there, these 16 additions make 17, crossing the rooms of 8 and 16, so the source must
        // survive a growth.
        for (int i = 0; i < 16; ++i)
            self.Add(*self.GetAt(0));
        Assert(n++, self.GetCount() == 17 && self.GetAt(16)->GetGaugeLift() == g.GetGaugeLift(),
               "Adding an item of the same collection across a growth should copy it intact");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekGaugePointCOUTest);
