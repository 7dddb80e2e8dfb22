#pragma once
// The column headings of a report list, held as copies in order; grows by 32.

#include "vekContainer.h"
#include "vekListHeading.h"

#include <vector>

class vekListHeadingCO : public vekContainer
{
public:
    vekListHeadingCO() = default;
    ~vekListHeadingCO() override;

    // Room for 32 more headings.
    void Expand() override;
    // Empties the collection; the room stays.
    void Reset() override;

    void Add(const vekListHeading& heading);
    // Reset, then a copy of each heading of the other.
    void Assign(const vekListHeadingCO& other);
    // Inserts before index (later headings move up); -1 only makes room; an index beyond the
    // end appends.
    void Insert(const vekListHeading& heading, int index);
    // Removes the heading at index (later ones move down); an index outside is ignored.
    void Remove(int index);
    // Replaces the heading at index; an index outside is ignored.
    void SetAt(int index, const vekListHeading& heading);
    // The heading at index; an empty heading outside the collection.
    vekListHeading& GetAt(int index);
    const vekListHeading& GetAt(int index) const;

private:
    std::vector<vekListHeading> m_headings;
    vekListHeading m_outside;
};
