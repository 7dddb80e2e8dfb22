#pragma once
// Wizard pages held by value, in order, in one array that grows by 20 pages at a time.
// Indexes outside the stored pages are safe: reading one gives a blank page, removing one
// changes nothing.

#include "vekContainer.h"
#include "vekWizardPage.h"

#include <memory>

class vekWizardPageCO : public vekContainer
{
public:
    static constexpr int GROW_BY = 20;

    vekWizardPageCO() = default;
    vekWizardPageCO(const vekWizardPageCO&) = delete;
    vekWizardPageCO& operator=(const vekWizardPageCO&) = delete;
    ~vekWizardPageCO() override = default;

    // The maximum size grows by 20 (beyond the count at least); the pages are copied into a
    // new array of that many pages.
    void Expand() override;
    // Appends a copy of the page; answers its index.
    virtual int Add(const vekWizardPage& page);

    // The page at the index; a blank page for an index outside the stored pages.
    vekWizardPage& GetAt(int index);
    const vekWizardPage& GetAt(int index) const;
    vekWizardPage& operator[](int index) { return GetAt(index); }
    const vekWizardPage& operator[](int index) const { return GetAt(index); }
    // Later pages move down one place; an index outside 0 to count - 1 changes nothing.
    void RemoveAt(int index);
    // Pages in storage (the array's length).
    int GetStorageSize() const { return m_storageSize; }

private:
    std::unique_ptr<vekWizardPage[]> m_pages;
    int m_storageSize = 0;
    mutable vekWizardPage m_blank;
};
