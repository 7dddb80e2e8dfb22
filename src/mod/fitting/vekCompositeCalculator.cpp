/*
 * Runs a growable array of owned sub-fitters as if it were one. Calculate passes the same system
 * through each entry's Run, so a later sub-fitter starts from what the earlier ones reached. Add
 * grows the array through Expand, and Clear deletes the entries while the array itself lives until
 * the destructor or the next Expand.
 */
#include "vekCompositeCalculator.h"

#include "vekCoordinateSystem.h"

#include <algorithm>

vekCompositeCalculator::vekCompositeCalculator(vekFitter& fitter, int16_t errorMode)
    : vekFitCalculator(fitter, TYPE_COMPOSITE, errorMode)
{
}

vekCompositeCalculator::~vekCompositeCalculator()
{
    // Must come before the array is freed, because Clear reads the entries from it.
    Clear();
    delete[] m_items;
}

void vekCompositeCalculator::Add(vekFitCalculator* subFitter)
{
    if (!subFitter)
        return;
    if (m_items == nullptr || m_count == GetMaxSize())
        Expand();
    m_items[m_count++] = subFitter;
}

vekFitCalculator* vekCompositeCalculator::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

bool vekCompositeCalculator::Calculate(vekCoordinateSystem& system)
{
    bool any = false;
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_items[i])
            continue;
        // Required by Run but not used here; the main fitter evaluates the system itself after the
        // pass.
        double figure = 1e9;
        if (m_items[i]->Run(system, figure))
            any = true;
        else if (std::find(m_failed.begin(), m_failed.end(), i) == m_failed.end())
            m_failed.insert(std::upper_bound(m_failed.begin(), m_failed.end(), i), i);
    }
    return any;
}

void vekCompositeCalculator::Reset()
{
    vekFitCalculator::Reset();
    m_failed.clear();
    for (int i = 0; i < m_count; ++i)
        if (m_items[i])
            m_items[i]->Reset();
}

vekString vekCompositeCalculator::Report() const
{
    if (m_count == 0)
        return "No sub-fitters found\r\n";
    vekString text("\r\n");
    for (int i = 0; i < m_count; ++i)
        text += m_items[i] ? m_items[i]->Report() : vekString("Invalid sub-fitter found\r\n");
    return text;
}

void vekCompositeCalculator::Clear()
{
    for (int i = 0; i < m_count; ++i)
    {
        delete m_items[i];
        m_items[i] = nullptr;
    }
    m_failed.clear();
    vekContainer::Reset();
}

void vekCompositeCalculator::Expand()
{
    const int newSize = GetMaxSize() + 10;
    // The trailing parentheses zero the new array, so slots beyond the count start out null.
    vekFitCalculator** items = new vekFitCalculator*[newSize]();
    for (int i = 0; i < m_count; ++i)
        items[i] = m_items[i];
    delete[] m_items;
    m_items = items;
    SetMaxSize(newSize);
}
