#pragma once
// A growable array of rectangles held by value; the storage grows by eight rectangles when it
// is full. The key pad keeps the first rectangles of its keys in one.

#include "vekContainer.h"

#include "plRect.h"

#include <memory>

class vekRectCO : public vekContainer
{
public:
    static constexpr int GROW_BY = 8;

    // Empty, no storage.
    vekRectCO();
    ~vekRectCO() override;

    // Copies the rectangle to the end, growing the storage when it is full. True.
    bool Add(const platform::Rect& rect);
    // The rectangle at the index; the index is not checked.
    platform::Rect* GetAt(int index) { return &m_items[index]; }
    const platform::Rect* GetAt(int index) const { return &m_items[index]; }
    // The index of an element of the array (the very rectangle, not an equal one); -1 for
    // any other address.
    int IndexOf(const platform::Rect* element) const;
    // Takes the element out, the later rectangles move down one place. An address that is
    // not an element of the array changes nothing.
    void Remove(const platform::Rect* element);
    // Room for eight more rectangles, the ones held copied over.
    void Expand() override;

private:
    std::unique_ptr<platform::Rect[]> m_items;
};
