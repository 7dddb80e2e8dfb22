// The calibration file as a client names it to the comparator: read by the calibration
// reader with the master location at the origin. Invariants: a file that fails leaves no
// records; what reads without error, written back in the calibration format (every value
// exactly), reads again to the same name and records, and writing those again gives the
// same text.

#include "vekCMPCalibLoader.h"
#include "vekCMPCalibRecord.h"
#include "vekCMPCalibRecordCO.h"
#include "vekCoordinateSystem.h"
#include "vekFuzzComparatorFiles.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekXMLErrorRep.h"

#include <cstdio>

namespace
{
// The text made fit for an XML attribute value.
std::string Escaped(const vekString& text)
{
    std::string out;
    for (const char* c = text.GetString(); *c != 0; ++c)
    {
        switch (*c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Attribute values read these as blanks unless they are character references.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += *c;
        }
    }
    return out;
}

std::string Number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The loader's records as a calibration file, every value to the last bit.
std::string Written(const vekCMPCalibLoader& loader)
{
    std::string text = "<Sequence name=\"" + Escaped(loader.GetName()) + "\">\n";
    const vekCMPCalibRecordCO& records = loader.GetRecords();
    for (int i = 0; i < records.GetCount(); ++i)
    {
        const vekCMPCalibRecord& record = records.GetAt(i);
        text += "<Record type=\"" + Escaped(record.GetType()) + "\" label=\"" + Escaped(record.GetLabel()) + "\">\n";
        const vekMeasuredPointCO& points = record.GetPoints();
        for (int j = 0; j < points.GetCount(); ++j)
        {
            const vekMeasuredPoint& point = *points.GetAt(j);
            const vekCoordinate& touch = point.GetTouchPointConst();
            text += "<Point><X>" + Number(touch.GetX()) + "</X><Y>" + Number(touch.GetY()) + "</Y><Z>" +
                    Number(touch.GetZ()) + "</Z><ER>" + Number(point.GetTipRadius()) + "</ER><Q>" +
                    std::to_string(point.GetQ()) + "</Q></Point>\n";
        }
        text += "</Record>\n";
    }
    return text + "</Sequence>\n";
}

bool SameRecords(const vekCMPCalibLoader& a, const vekCMPCalibLoader& b)
{
    if (!a.GetName().CompareWithCase(b.GetName().GetString()) || a.GetRecords().GetCount() != b.GetRecords().GetCount())
        return false;
    for (int i = 0; i < a.GetRecords().GetCount(); ++i)
        if (!(a.GetRecords().GetAt(i) == b.GetRecords().GetAt(i)))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzWriteScratch("calibration-in.cal", data, size);
    const vekCoordinateSystem origin;
    vekCMPCalibLoader loader;
    const bool read = loader.Load(input.c_str(), origin).IsOk();
    vekXMLErrorRep::Clear();
    std::remove(input.c_str());
    FuzzCheck(read || loader.GetRecords().GetCount() == 0, "a calibration file that fails leaves no records");
    if (!read)
        return 0;
    const std::string first = Written(loader);
    const std::string again = FuzzWriteScratch("calibration-again.cal", reinterpret_cast<const uint8_t*>(first.data()),
                                               first.size());
    vekCMPCalibLoader reread;
    FuzzCheck(reread.Load(again.c_str(), origin).IsOk(), "written calibration records read again");
    vekXMLErrorRep::Clear();
    std::remove(again.c_str());
    FuzzCheck(SameRecords(loader, reread), "written calibration records read to the same name and records");
    FuzzCheck(Written(reread) == first, "calibration records read again write the same text");
    return 0;
}
