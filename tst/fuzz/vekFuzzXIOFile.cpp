// The XIO reader on any bytes. Invariants: a read ends (with or without an error); what
// read without error is surface points that round-trip through the capture writer and
// reader: written, read back without error to the same values, written again to the same
// text.

#include "vekErrorMGR.h"
#include "vekFuzzCaptureData.h"
#include "vekXIODataReader.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchName("points.xio");
    vekFuzzCapture::WriteBytes(path, data, size);
    vekMeasuredDataCO read;
    bool clean = false;
    {
        vekXIODataReader reader(path.c_str(), read);
        clean = reader.Read();
        FuzzCheck(clean == (reader.GetErrorCode() == 0), "Read answers true exactly when no error is set");
    }
    for (int i = 0; i < read.GetCount(); ++i)
        FuzzCheck(read.GetAt(i)->GetKindNumber() == 800, "an XIO file holds surface points only");
    if (clean)
        vekFuzzCapture::CheckRoundTrip(read, "points-again.msr");
    std::remove(path.c_str());
    vekErrorMGR::ClearErrors();
    return 0;
}
