// Reading XIO point tables: lines of seven numbers become surface points (the direction
// made unit and reversed, the touch point the offset along it, tags counting those lines
// only), lines without a number become invalid points in their places, and a line of one
// to six numbers adds nothing, is error 1022 and makes Read answer false with the number of
// the first such line, while the lines after it are still read; a line too long for the
// line buffer ends the read.

#include "vekErrorMGR.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXIODataReader.h"

#include <string>

class vekXIODataReaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            const char* file;
            bool read;
            int code;
            int line;
            int items;
            int invalid[3];
        };
        const Row rows[] = {
            {"invalidpoints.xio", true, 0, 0, 18, {6, 11, 14}},
            {"badheader.xio", false, 1022, 1, 0, {-1, -1, -1}},
            {"XYZIJKO.xio", true, 0, 0, 15, {-1, -1, -1}},
            {"XYZIJKO2.xio", false, 1022, 9, 17, {3, 4, -1}},
        };
        vekMeasuredDataCO data;
        for (const Row& row : rows)
        {
            vekErrorMGR::ClearErrors();
            data.Reset();
            vekXIODataReader reader(GetDataFilePath(row.file), data);
            const bool read = reader.Read();
            const std::string got = std::string(row.file) + ": read " + (read ? "passed" : "failed") + ", code " +
                                    std::to_string(reader.GetErrorCode()) + " on line " +
                                    std::to_string(reader.GetErrorLine()) + ", " + std::to_string(data.GetCount()) +
                                    " items";
            Assert(1, read == row.read && reader.GetErrorCode() == row.code && reader.GetErrorLine() == row.line,
                   (got + "; expected code " + std::to_string(row.code) + " on line " + std::to_string(row.line)).c_str());
            Assert(2, data.GetCount() == row.items, (got + "; expected " + std::to_string(row.items)).c_str());
            if (row.code != 0)
                Assert(3, vekErrorMGR::GetLastErrorText().Find("Missing XIO data") >= 0,
                       (got + ": the bad line should be reported").c_str());
            for (int i = 0; i < data.GetCount(); ++i)
            {
                const bool invalid = i == row.invalid[0] || i == row.invalid[1] || i == row.invalid[2];
                Assert(4, data.GetAt(i)->IsValid() != invalid,
                       (std::string(row.file) + ": item " + std::to_string(i) +
                        (invalid ? ": Expected an invalid point" : ": Expected a valid point"))
                           .c_str());
            }
        }

        // "1,2,3,0,0,1,0.5": nominal (1, 2, 3), vector reversed, touch 0.5 along it.
        data.Reset();
        vekXIODataReader points(GetDataFilePath("invalidpoints.xio"), data);
        points.Read();
        const auto* second = dynamic_cast<const vekMeasSurfPt800*>(data.GetAt(1));
        if (Assert(10, second != nullptr, "The second line should give a surface point"))
        {
            Assert(11, second->GetNominalPoint() == vekCoordinate(1, 2, 3) && second->GetNominalVector() == vekVector(0, 0, -1) &&
                           second->GetSurfaceOffset() == 0.5 &&
                           second->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(1, 2, 2.5),
                   "The line 1,2,3,0,0,1,0.5 should give nominal (1, 2, 3), vector (0, 0, -1), offset 0.5, touch (1, 2, 2.5)");
        }
        // Tags count the lines of seven numbers only, blank and word lines between them not.
        const struct
        {
            int item;
            const char* tag;
        } tags[] = {{0, "1"}, {5, "6"}, {7, "7"}, {12, "11"}, {17, "15"}};
        for (const auto& tag : tags)
            if (const vekMeasuredData* item = data.GetAt(tag.item))
                AssertText(12, item->GetTagConst().GetTag(), tag.tag,
                           ("Wrong tag of item " + std::to_string(tag.item)).c_str());

        // A vector (0, 0, 2) is made unit before it is reversed.
        data.Reset();
        vekXIODataReader unit(GetDataFilePath("XYZIJKO.xio"), data);
        unit.Read();
        const auto* first = dynamic_cast<const vekMeasSinglePt*>(data.GetAt(0));
        Assert(13, first != nullptr && first->GetNominalVector() == vekVector(0, 0, -1) &&
                       first->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(0.5, 0.25, -3.1),
               "The vector (0, 0, 2) should become (0, 0, -1) and the touch point lie 0.1 along it");

        // A line too long for the line buffer is refused, never read as two points.
        vekUTestScratchFolder folder("vekXIODataReaderUTest");
        const std::string longLine = "1,2,3,0,0,1,0.5" + std::string(2100, ' ') + "4,5,6,0,0,1,0.5\n7,8,9,0,0,1,0.5\n";
        folder.WriteFile("long.xio", longLine.c_str());
        data.Reset();
        vekXIODataReader longLines(folder / "long.xio", data);
        const bool read = longLines.Read();
        Assert(15, !read && longLines.GetErrorCode() == 1023 && longLines.GetErrorLine() == 1 &&
                       data.GetCount() == 0,
               ("A line too long should stop the read with 1023, got code " + std::to_string(longLines.GetErrorCode()) +
                " with " + std::to_string(data.GetCount()) + " items")
                   .c_str());

        vekErrorMGR::ClearErrors();
        vekXIODataReader missing(GetDataFilePath("no such file.xio"), data);
        Assert(14, !missing.Read() && missing.GetErrorCode() == 1001, "A missing file should give 1001");
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXIODataReaderUTest);
