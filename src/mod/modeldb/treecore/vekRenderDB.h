#pragma once
// A numbered list of trees drawn together in one view, with the view's settings. It only
// refers to its trees, and forgets a tree that goes away. Every change asks the current
// database view to redraw.
//
// The registry holds up to four render databases by number; it never owns them. A fifth
// number is refused with an error, positions cleared by UnregisterRenderDB are reused, and a
// render database that goes away unregisters itself, so the registry never points at one
// that is gone. User-interface thread only.

#include "vekTreeCO.h"
#include "vekViewDetails.h"

#include <cstdint>

class vekRenderDB : public vekTreeCO
{
public:
    static constexpr int REGISTRY_SIZE = 4;

    explicit vekRenderDB(int number);
    // Leaves the registry when it is registered there.
    ~vekRenderDB() override;

    // Appends the tree and answers its position; -1 when it is already in the list.
    int Add(vekTree* tree);
    bool Contains(const vekTree* tree) const { return IndexOf(tree) >= 0; }
    // Takes the tree out when it is there; invalidates it in every case.
    void Remove(vekTree* tree);
    // Empties the list; no tree is deleted.
    void Reset() override;
    // The first tree (the cursor moves behind it), or null.
    vekTree* First();
    // The tree at the cursor, or null after the last.
    vekTree* Next();
    void InvalidateAll();

    int GetNumber() const { return m_number; }
    void GetColours(uint32_t& first, uint32_t& second) const;
    void SetColours(uint32_t first, uint32_t second);
    bool GetFirstSwitch() const { return m_firstSwitch; }
    void SetFirstSwitch(bool on) { m_firstSwitch = on; }
    bool GetSecondSwitch() const { return m_secondSwitch; }
    void SetSecondSwitch(bool on) { m_secondSwitch = on; }
    vekViewDetails& GetViewDetails() { return m_viewDetails; }
    const vekViewDetails& GetViewDetails() const { return m_viewDetails; }

private:
    int m_cursor = 0;
    int m_number;
    uint32_t m_firstColour = 0xFFFFFF;
    uint32_t m_secondColour = 0;
    bool m_firstSwitch = true;
    bool m_secondSwitch = true;
    vekViewDetails m_viewDetails;

    static void ForgetTree(const vekTree* node, void* context);
};

// Stores the render database at the position of its number: the one it had, a cleared one,
// or a new one. False, reported, when all four positions hold other numbers.
bool RegisterRenderDB(vekRenderDB* renderDB);
bool IsRenderDBRegistered(int number);
// Null for number 0, a number not registered and a cleared position.
vekRenderDB* GetRenderDB(int number);
bool HasRenderDB(int number);
// Clears the position of its number; nothing when the number is not registered.
void UnregisterRenderDB(vekRenderDB* renderDB);
// Makes the number's position current (none for a number not registered); true when the
// current position changed.
bool SelectRenderDB(int number);
vekRenderDB* GetCurrentRenderDB();
int GetCurrentRenderDBNumber();
void InvalidateAllRenderDBs();
