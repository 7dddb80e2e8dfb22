/*
 * Stores the three texts of a barcode without checking them.
 */
#include "vekBarCodeItem.h"

vekBarCodeItem::vekBarCodeItem(const vekString& barcode, const vekString& tag, const vekString& extra)
    : m_barcode(barcode), m_tag(tag), m_extra(extra)
{
}
