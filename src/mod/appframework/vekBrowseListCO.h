#pragma once
// The browse lists of a display, in order. The collection owns its lists: RemoveAt, Reset
// and the destructor delete them. Room grows by 32 lists at a time.

#include "vekContainer.h"

#include <memory>
#include <vector>

class vekBrowseList;

class vekBrowseListCO : public vekContainer
{
public:
    static constexpr int GROWTH = 32;

    // The two settings are kept as given; the collection starts empty.
    vekBrowseListCO(int first, int second);
    vekBrowseListCO(const vekBrowseListCO&) = delete;
    vekBrowseListCO& operator=(const vekBrowseListCO&) = delete;
    ~vekBrowseListCO() override;

    // Takes ownership of the list and appends it; answers its index (-1 for a null list,
    // which is not added).
    int Add(vekBrowseList* list);
    // The list at the index; null outside the collection.
    vekBrowseList* GetAt(int index) const;
    // Deletes the list at the index; later lists move down. Nothing outside the collection.
    void RemoveAt(int index);
    // Deletes every list and frees the room.
    void Reset() override;
    // Makes room for 32 more lists.
    void Expand() override;
    // Deletes the lists from index n on.
    void Shrink(int n) override;

    int GetFirstSetting() const { return m_first; }
    int GetSecondSetting() const { return m_second; }

private:
    std::vector<std::unique_ptr<vekBrowseList>> m_lists;
    int m_first;
    int m_second;
};
