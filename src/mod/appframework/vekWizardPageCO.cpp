/*
 * Keeps wizard pages in one owned array, with the count of pages in use held apart from the
 * array's length. Add calls Expand when the array is full; RemoveAt closes the gap and passes the
 * lower count to Shrink.
 */
#include "vekWizardPageCO.h"

#include <algorithm>

void vekWizardPageCO::Expand()
{
    // The count may have been set past the storage (InitialiseElement); grow beyond it.
    const int newSize = std::max(m_maxSize, std::max(m_count, m_storageSize)) + GROW_BY;
    std::unique_ptr<vekWizardPage[]> pages(new vekWizardPage[newSize]);
    const int kept = std::min(m_count, m_storageSize);
    for (int i = 0; i < kept; ++i)
        pages[i] = m_pages[i];
    m_pages = std::move(pages);
    m_storageSize = newSize;
    m_maxSize = newSize;
}

int vekWizardPageCO::Add(const vekWizardPage& page)
{
    if (m_count < 0)
        m_count = 0;
    if (!m_pages || m_count >= m_storageSize) {
        // The page may be one of ours: copy it before the array is replaced.
        const vekWizardPage copy(page);
        Expand();
        m_pages[m_count] = copy;
    } else {
        m_pages[m_count] = page;
    }
    return m_count++;
}

vekWizardPage& vekWizardPageCO::GetAt(int index)
{
    // The bound is the array's length, not the count: with 3 pages in an array of 20, index 5
    // answers an array place.
    if (index >= 0 && index < m_storageSize)
        return m_pages[index];
    // One blank serves each miss, so it is reset here to drop what an earlier caller wrote into
    // it.
    m_blank = vekWizardPage();
    return m_blank;
}

const vekWizardPage& vekWizardPageCO::GetAt(int index) const
{
    if (index >= 0 && index < m_storageSize)
        return m_pages[index];
    m_blank = vekWizardPage();
    return m_blank;
}

void vekWizardPageCO::RemoveAt(int index)
{
    const int count = std::min(m_count, m_storageSize);
    if (!m_pages || index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < count; ++i)
        m_pages[i] = m_pages[i + 1];
    m_pages[count - 1] = vekWizardPage();
    Shrink(count - 1);
}
