/*
 * Maps a text to the category of the first registered pattern that matches it. Patterns and
 * categories sit in two lists that share an index, so they must grow together.
 */
#include "vekTypeGetter.h"

#include "vekPattern.h"
#include "vekString.h"

vekTypeGetter::vekTypeGetter() = default;

vekTypeGetter::~vekTypeGetter() = default;

bool vekTypeGetter::AddType(const char* pattern, int category)
{
    std::unique_ptr<vekPattern> compiled = std::make_unique<vekPattern>();
    if (compiled->SetPattern(pattern) != vekPattern::PATTERN_OK)
        return false;
    AddPattern(*compiled, category);
    // Moving the owner leaves the pattern at its address, so the pointer just registered stays
    // valid.
    m_owned.push_back(std::move(compiled));
    return true;
}

void vekTypeGetter::AddPattern(vekPattern& pattern, int category)
{
    m_patterns.Add(&pattern);
    m_categories.Add(category);
}

int vekTypeGetter::GetType(const vekString& text)
{
    // Cleared first, so a miss does not leave the previous match behind.
    m_lastPattern = nullptr;
    const int count = m_patterns.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekPattern* pattern = m_patterns.GetAt(i);
        if (pattern->Match(text))
        {
            m_lastPattern = pattern;
            return *m_categories.GetAt(i);
        }
    }
    return 0;
}
