// The capture-file reader on any bytes. Invariants: a read ends (with or without an error)
// and what read without error round-trips through the capture writer: written, read back
// without error to the same values, and written again to the same text.

#include "vekErrorMGR.h"
#include "vekFuzzCaptureData.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchName("capture.msr");
    vekFuzzCapture::WriteBytes(path, data, size);
    vekMeasuredDataCO read;
    bool clean = false;
    {
        vekMSRDataReader reader(path.c_str(), read);
        clean = reader.Read();
        FuzzCheck(clean == (reader.GetErrorCode() == 0), "Read answers true exactly when no error is set");
    }
    if (clean)
        vekFuzzCapture::CheckRoundTrip(read, "capture-again.msr");
    std::remove(path.c_str());
    vekErrorMGR::ClearErrors();
    return 0;
}
