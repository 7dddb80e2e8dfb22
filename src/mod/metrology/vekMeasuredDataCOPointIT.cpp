/*
 * Walks the valid single-point items of a collection and hands out one coordinate for each,
 * skipping invalid items inside Next.
 */
#include "vekMeasuredDataCOPointIT.h"

#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"

vekMeasuredDataCOPointIT::vekMeasuredDataCOPointIT(const vekMeasuredDataCO& collection, int which)
    : m_items(collection, &vekMeasSinglePt::s_classInfo), m_which(which)
{
}

vekMeasuredDataCOPointIT::~vekMeasuredDataCOPointIT() = default;

int vekMeasuredDataCOPointIT::Reset()
{
    return m_items.Reset();
}

bool vekMeasuredDataCOPointIT::Next()
{
    while (m_items.Next())
    {
        // The cast is unchecked; it relies on the class info given to the iterator in the
        // constructor.
        const auto* single = static_cast<const vekMeasSinglePt*>(m_items.GetData());
        if (!single->IsValid())
            continue;
        SetCoordinate(m_which == 1 ? single->GetMeasuredPoint().GetTouchPointConst() : single->GetNominal().GetPoint());
        return true;
    }
    return false;
}
