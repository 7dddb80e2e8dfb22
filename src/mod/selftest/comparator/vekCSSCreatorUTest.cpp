// The report's style sheet: the settings in their blocks and order, sizes in pixels,
// positioned blocks without float and margin, and a file that cannot be made.

#include "vekCSSCreator.h"
#include "vekFile.h"
#include "vekGrep.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <string>

// Uses three separate creators, one with custom settings, one untouched and one with placed
// blocks, so that no setting of one case reaches another.
class vekCSSCreatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekCSSCreatorUTest");
        // Both folders must be there before the writes below; Write is expected to fail when its
        // folder is missing, as the last check shows.
        folder.MakeFolder("super");
        folder.MakeFolder("vek");

        vekCSSCreator custom;
        custom.SetHeadBackground("#ee0088");
        custom.SetHead2Background("#0077bb");
        custom.SetFontFamily("arial");
        custom.SetFontSize(64);
        custom.SetFontWeight(400);
        custom.SetStatsWidth("200px");
        custom.SetErrorsWidth("840px");
        custom.SetNominalsWidth("840px");
        custom.SetFittingAlignmentWidth("300px");
        custom.SetFittingResultWidth("300px");
        const vekString path = folder / "super/vekutestcss.css";
        Assert(1, custom.Write(path), "Failed to create CSS");
        {
            vekFile file(path, 'r');
            Assert(2, file.IsOpen(), "File did not get opened");
            vekGrep grep(file);
            // Each search goes on from the previous hit, so the list must follow the order in the
            // file, not that of the setter calls: the errors width 840px is set before the fitting
            // widths 300px but is found after them. The repeated entries need two separate lines,
            // one for each block with that width.
            const char* const texts[] = {"background: #ee0088;", "font-size:16px;",   "background: #0077bb;",
                                         "font-family: arial;",  "font-size: 64px;",  "font-weight: 400;",
                                         "width: 200px;",        "width: 300px;",     "width: 300px;",
                                         "width: 840px;",        "width: 840px;"};
            for (const char* text : texts)
                Assert(3, grep.FindNext(text) != 0, (std::string("Find Failed, in order: ") + text).c_str());
        }

        // No setter is called, so the text shows the defaults, such as 48px for the font size and
        // 90% for the width of the nominals.
        vekCSSCreator standard;
        Assert(10, standard.Write(folder / "vek/default.css"), "Failed to create CSS");
        // Position 0 means that the head block opens the sheet. The other two blocks must be found
        // further on, hence > 0, which a text that is not found or stands at the very start does
        // not meet.
        Assert(11, standard.GetText().Find(".head\n{\nbackground: #333399;\n") == 0 &&
                       standard.GetText().Find("h2\n{\nfont-family: arial;\nfont-size: 48px;\nfont-weight: 400;\n}\n") > 0 &&
                       standard.GetText().Find(".nominals\n{\nwidth: 90%;\nfloat: left;\nmargin: 0 0 0.5cm 0.5cm;\n}\n") > 0,
               "The default style sheet's blocks are wrong");

        vekCSSCreator placed;
        placed.SetStatsWidth("200px");
        placed.SetStatsPosition("210px", "45px");
        placed.SetFooterPosition("200px", "1000px");
        Assert(20, placed.Write(folder / "super/absolute.css"), "Failed to create CSS");
        // The text searched for runs from the selector to the closing brace, so a float or margin
        // line left anywhere in the block would break the match.
        Assert(21, placed.GetText().Find(".stats\n{\nwidth: 200px;\nposition: absolute;\nleft: 210px;\ntop: 45px;\n}\n") > 0,
               "A placed block should have its width, then the three placement lines, and no float");
        // The footer gets a position but no width here, so its block begins with the placement.
        // Unlike the float of the stats block, clear: both has to stay.
        Assert(22, placed.GetText().Find(".footer\n{\nposition: absolute;\nleft: 200px;\ntop: 1000px;\nclear: both;\n}\n") > 0,
               "The footer's placement should come before clear: both");

        // This creator has already written its sheet once without trouble, so the failure can come
        // only from the path: the folder "missing" was never made.
        Assert(30, !standard.Write(folder / "missing/default.css"), "Writing into a missing folder should fail");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCSSCreatorUTest);
