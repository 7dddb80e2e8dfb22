#pragma once
// A collection of windows, each with an int of flags (how a control follows its dialog's
// size, which tool-bar slot it takes, ...). Pairs are held by value; windows are not owned.

#include "vekContainer.h"

#include <vector>

namespace platform {
class Window;
}

struct vekWndItem
{
    platform::Window* window = nullptr;
    int flags = 0;
};

class vekWndCO : public vekContainer
{
public:
    vekWndCO() = default;
    ~vekWndCO() override;

    // Room for 8 more pairs.
    void Expand() override;
    // Empties the collection and frees its storage.
    void Reset() override;

    // Appends the pair; true.
    bool Add(platform::Window* window, int flags);
    // The first pair with that window; -1 when none.
    int IndexOf(const platform::Window* window) const;
    // Removes the first pair with that window; later pairs move down. Nothing when absent.
    void Remove(const platform::Window* window);
    // Removes the pair at the index; nothing for an index outside the collection.
    void RemoveAt(int index);
    // The pair at the index; an empty pair (null window, flags 0) outside the collection.
    vekWndItem GetItem(int index) const;
    // The window at the index; null outside the collection.
    platform::Window* GetWindow(int index) const;

private:
    std::vector<vekWndItem> m_items;
};
