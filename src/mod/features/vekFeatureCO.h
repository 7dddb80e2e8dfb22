#pragma once
// An owning collection of features with a current index. Features handed to Add must be
// allocated with new; the collection deletes them on Reset, on Shrink past their index and
// when it is destroyed. The item array starts empty and grows by 32 slots.
// Index accessors answer null for an index outside the collection.

#include "vekContainer.h"

#include <cstdint>

class vekFeature;

class vekFeatureCO : public vekContainer
{
public:
    vekFeatureCO();
    vekFeatureCO(const vekFeatureCO&) = delete;
    vekFeatureCO& operator=(const vekFeatureCO&) = delete;
    // Deletes every held feature.
    ~vekFeatureCO() override;

    // Takes ownership and appends; answers the index given to the feature.
    int Add(vekFeature* feature);
    // The feature at the index, or null outside the collection.
    vekFeature* GetAt(int index) const;
    vekFeature* operator[](int index) const { return GetAt(index); }

    // Makes the first position holding that very pointer current (-1 when none holds it)
    // and answers it.
    int Find(const vekFeature* feature);
    int GetCurrentIndex() const { return m_currentIndex; }
    bool HasCurrent() const { return m_currentIndex >= 0; }
    bool IsCurrentValid() const { return m_count >= 1 && m_currentIndex >= 0 && m_currentIndex < m_count; }
    // The feature at the current index, or null when there is none.
    vekFeature* GetCurrent() const { return GetAt(m_currentIndex); }
    vekFeature* GetCurrentFeature() const { return GetCurrent(); }
    // Stores the index and the flag; answers the previous current index.
    int SetCurrent(int index, bool flag);
    bool GetCurrentFlag() const { return m_currentFlag; }
    // Answers the current index and sets it back to -1.
    int TakeCurrentIndex();

    // Deletes the features from index n on; the count becomes n. A count not above n stays.
    // The current index is left as it is.
    void Shrink(int n) override;
    // Deletes every feature; count 0, no current index. The storage stays.
    void Reset() override;
    // 32 more slots.
    void Expand() override;

private:
    vekFeature** m_items = nullptr;
    int32_t m_currentIndex = -1;
    bool m_currentFlag = false;
};
