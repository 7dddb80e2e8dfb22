#pragma once
// What another user who can write in a folder does to a reader that checks a name and then
// opens it again: a FIFO and a good file are renamed in under the name, one after the other,
// again and again, while the reader loads it. A reader that opens the name once and checks
// what it opened never blocks; one that checks first and opens again is caught on the FIFO
// sooner or later (and is then let go through the FIFO's other name, so the test fails
// instead of hanging).

#include <functional>
#include <string>

class vekUTestFifoRace
{
public:
    // Works in `folder` (made by the test) on the name `name` inside it; `good` is the file
    // of that folder that holds what a load expects.
    vekUTestFifoRace(const std::string& folder, const std::string& name, const std::string& good);

    // Loads the name up to `rounds` times while the swapping goes on: true when every load
    // ended by itself within a generous deadline, false at the first that blocked.
    bool NeverBlocks(const std::function<void(const std::string& path)>& load, int rounds = 300) const;

    // Runs one load of `path`: true when it ended by itself within the deadline; a load still
    // running then is let go by opening the other end of `fifo` (the path itself when empty).
    static bool LoadsWithin(const std::function<void()>& load, const std::string& path, const std::string& fifo = std::string());

private:
    std::string m_folder;
    std::string m_name;
    std::string m_good;
};
