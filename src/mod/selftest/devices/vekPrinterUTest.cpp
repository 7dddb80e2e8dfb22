// The label printer pair: both queues found and set up, a barcode printed on the first and a
// barcode with a line of text on the second. Without an online label printer the test notes
// it and passes.

#include "vekPrinter.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

class vekPrinterUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekPrinter printer;
        if (!printer.FindLabelPrinters()) {
            AddNote("Test skipped - LabelWriter printer offline");
            Assert(0, true, "");
            return HasPassed();
        }
        const int count = printer.GetPrinterCount();
        Assert(0, count > 1, "Expected label and tape printer");
        for (int i = 0; i < count; ++i)
            Assert(i + 1, printer.SetPrinter(printer.GetPrinterName(i)), "Failed to set printer");
        vekUTestDataFilename barcode(this, "barcode/barcode.bmp");
        Assert(count + 1, printer.PrintBitmap(printer.GetPrinterName(0), barcode), "Failed to print barcode");
        vekUTestDataFilename code39(this, "barcode/code39.bmp");
        Assert(count + 2, printer.PrintBitmapWithText(printer.GetPrinterName(1), code39, "DYMO LabelWriter printer test"),
               "Failed to print barcode");
        Assert(count + 3, printer.GetPageWidth() > printer.GetPageHeight(), "the label was not laid out in landscape");
        vekUTestDataFilename missing(this, "barcode/no-such-barcode.bmp");
        Assert(count + 4, !printer.PrintBitmap(printer.GetPrinterName(0), missing), "a bitmap that does not exist printed");
        const vekString port = printer.GetPortName();
        Assert(count + 5, !printer.SetPrinter("No such printer") && printer.GetPortName() == port,
               "setting up a printer that does not exist changed the set-up");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPrinterUTest);
