#pragma once
// A barcode known to the barcode manager: its text, a tag that groups barcodes (removal by
// tag; the text of the notification) and an extra text.

#include "vekString.h"

class vekBarCodeItem
{
public:
    vekBarCodeItem(const vekString& barcode, const vekString& tag, const vekString& extra = vekString());

    const vekString& GetBarcode() const { return m_barcode; }
    const vekString& GetTag() const { return m_tag; }
    const vekString& GetExtra() const { return m_extra; }

private:
    vekString m_barcode;
    vekString m_tag;
    vekString m_extra;
};
