#pragma once
// An owning collection of measured boxes with a current index, and the reader of the
// collision volumes an I++ server reports for a tool. Boxes handed to Add must be made with
// new; the collection deletes them on Reset, on Shrink past their index and when it is
// destroyed. The array starts empty and grows by 32 slots. Index accessors answer null for
// an index outside the collection.

#include "vekContainer.h"

#include <cstdint>

class vekDBBox;
class vekString;

class vekDBBoxCO : public vekContainer
{
public:
    vekDBBoxCO();
    vekDBBoxCO(const vekDBBoxCO&) = delete;
    vekDBBoxCO& operator=(const vekDBBoxCO&) = delete;
    // Deletes every held box.
    ~vekDBBoxCO() override;

    // Takes ownership and appends; answers the box's index. The current index stays.
    int Add(vekDBBox* box);
    // The box at the index, or null outside the collection.
    vekDBBox* GetAt(int index) const;

    // Stores the index; answers the previous one.
    int SetCurrent(int index);
    // No current box any more; answers the index that was current.
    int ClearCurrent();
    int GetCurrentIndex() const { return m_currentIndex; }
    bool HasCurrent() const { return m_currentIndex >= 0; }
    bool IsCurrentValid() const { return m_count >= 1 && m_currentIndex >= 0 && m_currentIndex < m_count; }
    // The box at the current index, or null when it names none.
    vekDBBox* GetCurrent() const { return GetAt(m_currentIndex); }
    // Makes the first position holding that very pointer current (-1 when none holds it) and
    // answers it.
    int SetCurrentTo(const vekDBBox* box);

    // Appends one box, without parent and named by its piece number, for every "OBB" record
    // of the text: position X, Y, Z; width, depth, height; X axis; Y axis (not used); Z axis.
    // Records of fewer than 15 numbers are skipped; unreadable numbers read as 0; numbers
    // after the fifteenth are ignored. Answers how many boxes were appended.
    int ReadCollisionVolumes(const vekString& text);

    // Deletes the boxes from index n on (n below 0 counts as 0); the count becomes n. A count
    // not above n stays. The current index is left as it is.
    void Shrink(int n) override;
    // Deletes every box; count 0, no current box. The storage stays.
    void Reset() override;
    // 32 more slots.
    void Expand() override;

private:
    vekDBBox** m_items = nullptr;
    int32_t m_currentIndex = -1;
};
