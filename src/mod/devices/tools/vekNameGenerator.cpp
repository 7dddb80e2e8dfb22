/*
 * Searches for a free name by testing numbered candidates one after another. A tree and a list are
 * both wrapped as the same kind of predicate, so a single search serves the two. Nothing is
 * reserved: asked again before the caller has stored the name, the generator gives the same
 * answer.
 */
#include "vekNameGenerator.h"

#include "vekPattern.h"
#include "vekStringList.h"
#include "vekTree.h"

#include <functional>

namespace
{
using IsTaken = std::function<bool(const vekString&)>;

vekString FirstFree(const vekString& name, bool numbered, const IsTaken& taken)
{
    if (!numbered && !taken(name))
        return name;
    vekString stem;
    int number = vekNameGenerator::SplitNumber(name, stem);
    // The plain name was found taken above, so the count goes on one higher: "Bill" splits into
    // "Bill" and 1 and "Bill_2" is tried first, while a numbered search starts at "Bill_1".
    if (!numbered)
        ++number;
    vekString candidate;
    for (;; ++number) {
        FormatNumberedName(stem, number, candidate);
        if (!taken(candidate))
            return candidate;
    }
}

IsTaken InTree(const vekTree& node)
{
    // The node is held by reference, so the predicate must not outlive it.
    return [&node](const vekString& name) { return node.FindByPath(name) != nullptr; };
}

IsTaken InList(const vekStringList& list)
{
    return [&list](const vekString& name) { return list.Contains(name); };
}
} // namespace

vekNameGenerator::vekNameGenerator(const char* name) : m_name(name)
{
}

vekNameGenerator::~vekNameGenerator() = default;

vekString vekNameGenerator::Generate(const vekTree& node) const
{
    if (m_name.IsEmpty())
        return vekString();
    return FirstFree(m_name, false, InTree(node));
}

vekString vekNameGenerator::Generate(const vekStringList& list) const
{
    if (m_name.IsEmpty())
        return vekString();
    return FirstFree(m_name, false, InList(list));
}

vekString vekNameGenerator::GenerateFor(const char* name, const vekTree& node)
{
    SetName(name);
    return Generate(node);
}

vekString vekNameGenerator::GenerateFor(const char* name, const vekStringList& list)
{
    SetName(name);
    return Generate(list);
}

vekString vekNameGenerator::GenerateNumbered(const vekTree& node) const
{
    return FirstFree(m_name, true, InTree(node));
}

vekString vekNameGenerator::GenerateNumbered(const vekStringList& list) const
{
    return FirstFree(m_name, true, InList(list));
}

int vekNameGenerator::SplitNumber(const vekString& name, vekString& stem)
{
    // With no anchor at the end, "Bill_10" matches with the digit 1, and the search goes on at
    // "Bill_2".
    vekPattern pattern("^\\(.*\\)_\\([0-9]\\)");
    if (pattern.Match(name)) {
        stem = pattern.GetRegister(1);
        return pattern.GetRegister(2).GetAt(0) - '0';
    }
    stem = name;
    return 1;
}

void FormatNumberedName(const char* stem, int number, vekString& text)
{
    text.Format("%s_%d", stem, number);
}
