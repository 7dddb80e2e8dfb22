#pragma once
// Prints labels on DYMO LabelWriter DUO printers: a bitmap file filling a label, or a bitmap
// on the upper two thirds with a line of text centred below it. The label queues are the
// printer queues whose names contain "DYMO LabelWriter DUO" (a queue name spells each blank
// as "_"). Pages go out in landscape at high quality (300 dots per inch). Every failure
// answers false; a job that does not complete (also one whose queue goes away meanwhile) is
// a failure.

#include "vekString.h"
#include "vekStringArray.h"

class vekPrinter
{
public:
    static constexpr const char* LABEL_WRITER = "DYMO LabelWriter DUO";
    static constexpr int DOTS_PER_INCH = 300;
    static constexpr int TEXT_POINTS = 12;

    vekPrinter();
    virtual ~vekPrinter();

    // Lists the label queues of the machine; true when at least one of them is online.
    bool FindLabelPrinters();
    int GetPrinterCount() const { return m_printerNames.GetCount(); }
    // A copy of the name; empty for an index outside the list.
    vekString GetPrinterName(int index) const { return m_printerNames.GetString(index); }
    // Sets the queue up for the next job (landscape, high quality); false, and the set-up
    // unchanged, for a queue that does not exist.
    bool SetPrinter(const vekString& printerName);
    bool PrintBitmap(const vekString& printerName, const vekString& bitmapFile);
    bool PrintBitmapWithText(const vekString& printerName, const vekString& bitmapFile, const vekString& text);
    // Whether a queue name names a label printer.
    static bool IsLabelPrinterName(const vekString& name);

    const vekString& GetPortName() const { return m_portName; }
    // The printable area of the last page drawn, in device pixels (0 before).
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }

private:
    vekString m_portName;
    vekStringArray m_printerNames;
    int m_pageWidth = 0;
    int m_pageHeight = 0;

    bool Print(const vekString& printerName, const vekString& bitmapFile, const vekString* text);
};
