#pragma once
// Compiled patterns held by pointer, in the order they were added. A collection made
// with the OWNS_PATTERNS flag deletes its patterns when it is destroyed; otherwise the
// patterns are the caller's. Grows by 256 slots.

#include "vekContainer.h"

#include <cstdint>

class vekPattern;
class vekString;

class vekPatternCO : public vekContainer
{
public:
    static constexpr int OWNS_PATTERNS = 1; // bit 0 of the constructor's flags

    explicit vekPatternCO(int flags = 0);
    vekPatternCO(const vekPatternCO&) = delete;
    vekPatternCO& operator=(const vekPatternCO&) = delete;
    // An owning collection deletes each pattern and marks its slot 0x2BAD2BAD first.
    ~vekPatternCO() override;

    // Adds 256 slots; the pointers move to the new storage.
    void Expand() override;
    // Drops the patterns from index n on (not deleting them); never raises the count.
    void Shrink(int n) override;
    // Count 0; an owning collection deletes its patterns first, so none is lost.
    void Reset() override;

    // Appends the pointer (null too); always true.
    bool Add(vekPattern* pattern);
    // The pattern at index; null outside the collection.
    vekPattern* GetAt(int index) const;
    // True when a non-null pattern is held at index.
    bool IsSet(int index) const;
    // Walks the patterns in order while the text is not empty: each pattern that matches
    // the text replaces it with the pattern's joined registers (ConcatRegisters).
    void Transform(vekString& text) const;
    bool OwnsPatterns() const { return m_owns; }

private:
    vekPattern** m_items = nullptr;
    bool m_owns = false;
    int32_t m_capacity = 0; // slots allocated

    // An owning collection deletes each held pattern and marks its slot 0x2BAD2BAD.
    void DeleteOwned();
};
