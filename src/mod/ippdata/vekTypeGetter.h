#pragma once
// Gives a text the category of the first registered pattern that matches it. Patterns are
// tried in the order they were registered; there is no limit to their number.
//
// A pattern registered as text is compiled and owned by the getter; a pattern object
// registered with AddPattern stays the caller's and must outlive the getter. Matching uses
// the pattern's registers, so a getter and its patterns are used by one thread at a time.

#include "vekIntArray.h"
#include "vekPatternCO.h"

#include <memory>
#include <vector>

class vekPattern;
class vekString;

class vekTypeGetter
{
public:
    vekTypeGetter();
    vekTypeGetter(const vekTypeGetter&) = delete;
    vekTypeGetter& operator=(const vekTypeGetter&) = delete;
    ~vekTypeGetter();

    // Compiles the pattern text and appends it with its category. False, nothing added,
    // when the text does not compile.
    bool AddType(const char* pattern, int category);
    // Appends the caller's pattern with its category (not owned).
    void AddPattern(vekPattern& pattern, int category);

    // The category of the first pattern that matches the text, which becomes the last
    // pattern; 0 and no last pattern when none matches.
    int GetType(const vekString& text);
    // The pattern of the last GetType; null when it matched nothing.
    vekPattern* GetLastPattern() const { return m_lastPattern; }
    bool HasLastPattern() const { return m_lastPattern != nullptr; }
    int GetCount() const { return m_patterns.GetCount(); }

private:
    vekIntArray m_categories{16}; // the category of the pattern with the same index
    vekPatternCO m_patterns;  // every pattern, in registration order
    vekPattern* m_lastPattern = nullptr;
    std::vector<std::unique_ptr<vekPattern>> m_owned; // the patterns compiled from texts
};
