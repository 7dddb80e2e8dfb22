#pragma once
// Walks the addresses of a browse-list collection. Mode 2 walks every list, forwards list by
// list from the first, or backwards from the last list to the first; within a list the
// addresses always go from its first to its last. Mode 3 walks only the list that was last in
// the collection when the iterator was made, however many lists are added later.
// Empty lists are passed over; when none follows, the iterator stays at the end.

#include "vekIterator.h"
#include "vekString.h"

class vekBrowseList;
class vekBrowseListCO;

class vekBrowseListIT : public vekIterator
{
public:
    static constexpr int ALL_LISTS = 2;
    static constexpr int LAST_LIST = 3;

    vekBrowseListIT(vekBrowseListCO& lists, int mode);
    ~vekBrowseListIT() override;

    // Before the first address again; a mode-3 iterator stays on its own list.
    int Reset() override;
    // The next address; false at the end.
    bool Next() override;
    // The next address of the backward walk; false at the end.
    bool Prev() override;
    // True on the last address of the current list.
    bool IsLast() const override;

    // The current address; empty when the iterator is not on one.
    vekString GetURL() const;
    // The current list, or null.
    vekBrowseList* GetList() const;
    int GetAddressIndex() const { return m_addressIndex; }

private:
    vekBrowseListCO& m_lists;
    int m_addressIndex = -1;
    int m_boundList = -1;

    // The index of the current list's last address; -1 when there is no list or it is empty.
    int LastAddress() const;
    // Moves the base in the walk's direction to the next list that holds an address.
    bool MoveToFilledList(bool forwards);
};
