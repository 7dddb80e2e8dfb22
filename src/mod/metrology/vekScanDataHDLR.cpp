/*
 * Filters and stores items one at a time and calls the derived Output when a batch is full; the
 * derived class must keep the count right.
 */
#include "vekScanDataHDLR.h"

#include "vekDataFilter.h"
#include "vekOutputHDLRBase.h"

vekScanDataHDLR::vekScanDataHDLR(vekDataFilter* filter, vekOutputHDLRBase* outputHandler)
    : m_filter(filter), m_outputHandler(outputHandler)
{
    if (m_outputHandler)
        m_response.Reserve(m_outputHandler->GetMaxCount());
}

vekScanDataHDLR::~vekScanDataHDLR() = default;

bool vekScanDataHDLR::HandleData(vekScanData& data)
{
    if (m_filter && !m_filter->Accept(data))
        return false;
    StoreData(data);
    // A count beyond the required one also triggers the output.
    if (GetCount() >= GetRequiredCount())
        return Output();
    return false;
}

int vekScanDataHDLR::GetRemainingLength() const
{
    const int maximum = m_outputHandler ? m_outputHandler->GetMaxCount() : 0;
    return maximum - m_response.Length();
}
