// The stylus part filling a sensor tip from a parts-catalogue element: the disc data of a
// disc stylus (overwriting what the tip held), a ball stylus that is no disc, the tip centre
// turned from the build system into its parent frame, the tip direction (the reversed
// TipVector) and the tip a definition without TipVector leaves as it was.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekFileUtils.h"
#include "vekSensorTip.h"
#include "vekStylusPart.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekVPoint.h"
#include "vekVector.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLPartsCatalog.h"

#include <cmath>

class vekStylusPartUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestDataFilename reference(this, "catalogs/DiscPartCatalogRef.xml");
        vekTmpUTestFile copy(this, "catalogs/DiscPartCatalog.xml");
        CopyFileTo(reference.GetString(), copy.GetString(), true);
        vekXMLPartsCatalog catalogue(copy.GetString(), "", true);

        vekXMLCatalogElementCO found;
        Assert(1, catalogue.Query("/*/*/*/Name[text()='DiscStylus']/..", found), "Unable to find disc stylus");
        vekXMLCatalogElement element;
        element.Assign(found.GetAt(0));

        vekSensorTip tip(vekVPoint(), 0);
        tip.SetDisc(false);
        tip.SetDiscDepth(0);
        vekXMLCatalogCO noCatalogues;
        vekStylusPart stylus(vekString("Invalid"), vekString("Invalid"), 0, &noCatalogues);
        const vekCoordinateSystem system;
        vekStylusPart::ReadTipData(tip, element, system);
        Assert(2, tip.IsDisc(), "should be a disc stylus");
        Assert(3, std::fabs(tip.GetDiscDepth() - 2.2) <= 1e-9, "should have 2.2 disc stylus depth");

        TestBallStylus(catalogue);
        return HasPassed();
    }

private:
    void TestBallStylus(vekXMLPartsCatalog& catalogue)
    {
        vekXMLCatalogElementCO found;
        catalogue.Query("/*/*/*/Name[text()='BallStylus']/..", found);
        vekXMLCatalogElement ball;
        ball.Assign(found.GetAt(0));

        vekSensorTip tip(vekVPoint(vekCoordinate(9, 9, 9), vekVector(0, 1, 0)), 0);
        tip.SetDisc(true);
        tip.SetDiscDepth(4);
        vekCoordinateSystem system;
        system.SetFromAxes(vekCoordinate(100, 0, 0), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        vekStylusPart::ReadTipData(tip, ball, system);
        Assert(4, !tip.IsDisc() && tip.GetDiscDepth() == 0, "DiscStylus 0 should make the tip no disc, depth 0");
        Assert(5, tip.GetTipRadius() == 1 && tip.GetLength() == 20, "The ball's radius 1 and length 20");
        vekString where;
        where.Format("(%g, %g, %g)", tip.GetPosition().GetX(), tip.GetPosition().GetY(), tip.GetPosition().GetZ());
        Assert(6, tip.GetPosition() == vekCoordinate(100, 0, -20),
               "The tip centre should be turned into the parent frame, was " + where);
        Assert(7, tip.GetDirection() == vekVector(0, 1, 0),
               "A definition without TipVector should leave the tip's direction");
    }
};

VEK_REGISTER_UTEST(vekStylusPartUTest);
