#pragma once
// The tokens of one parsed line, in order, held by pointer. The collection deletes its
// tokens when it is reset or destroyed, whatever the owns flag given to it says. Grows by
// 256 slots.

#include "vekContainer.h"

#include <cstdint>

class vekToken;

class vekTokenCO : public vekContainer
{
public:
    explicit vekTokenCO(bool owns = true);
    vekTokenCO(const vekTokenCO&) = delete;
    vekTokenCO& operator=(const vekTokenCO&) = delete;
    // Deletes every token.
    ~vekTokenCO() override;

    // Deletes every token, marks each slot RELEASED_SLOT and frees the storage; count and
    // maximum size 0.
    void Reset() override;
    // Adds 256 slots; the pointers move to the new storage.
    void Expand() override;
    // Deletes the tokens from index n on; never raises the count.
    void Shrink(int n) override;

    // Appends the pointer; the collection takes it. Always true.
    bool Add(vekToken* token);
    // The token at index; null outside the collection.
    // Inline: a scan's reader and writer ask it for every field of every point.
    vekToken* GetAt(int index) const { return index >= 0 && index < m_count ? m_items[index] : nullptr; }
    // True when a non-null token is held at index.
    bool IsSet(int index) const;
    // Reset, then a new copy of each of the other's tokens, in order.
    void Assign(const vekTokenCO& other);
    // Index of the first token of the category; -1 when none has it.
    int IndexOfCategory(int category) const;
    bool HasCategory(int category) const { return IndexOfCategory(category) != -1; }
    // Index of the first token whose text equals the text ignoring case; -1 when none.
    int IndexOf(const char* text) const;
    bool Contains(const char* text) const { return IndexOf(text) != -1; }
    // True when the pointer itself is held.
    bool ContainsToken(const vekToken* token) const;
    // The sum of the tokens' argument counts.
    int GetArgTotal() const;
    // Same count and the texts pairwise equal ignoring case, in order; categories and
    // arguments are not compared.
    bool IsEqual(const vekTokenCO& other) const;
    bool IsNotEqual(const vekTokenCO& other) const { return !IsEqual(other); }
    bool OwnsTokens() const { return m_owns; }

private:
    vekToken** m_items = nullptr;
    bool m_owns;
    int32_t m_capacity = 0; // slots allocated

    // Deletes the tokens from index first to the count, marking their slots.
    void DeleteFrom(int first);
};
