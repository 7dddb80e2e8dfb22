/*
 * Decides whether a name can be used and proposes a free one if it is taken. ValidateName deals
 * with blank texts and the names flag itself, gathers the taken names and leaves the numbering to
 * MakeUnique.
 */
#include "vekDlgNameTPL.h"

#include "vekStringArray.h"
#include "vekTree.h"

#include <cctype>
#include <cstdlib>

vekDlgNameTPL::vekDlgNameTPL()
    : vekDlgTemplate(vekString(), vekString())
{
    SetNamePattern(vekString("[-a-zA-Z0-9_]"));
}

vekDlgNameTPL::~vekDlgNameTPL() = default;

void vekDlgNameTPL::Assign(const vekDlgNameTPL& other)
{
    vekDlgTemplate::Assign(other);
    m_name = other.m_name;
    // Copies the pointer only: both descriptions then refer to the same tree.
    m_tree = other.m_tree;
    m_firstFlag = other.m_firstFlag;
    m_secondFlag = other.m_secondFlag;
}

vekString vekDlgNameTPL::MakeUnique(const vekString& text, const vekStringArray& taken)
{
    if (taken.Find(text.GetString()) < 0)
        return text;
    // "Name_4" counts on from 4; anything else starts at 2.
    vekString base = text;
    long number = 1;
    const int underscore = text.FindChar('_', true);
    // Digits must follow the underscore. "Name_" has none and is numbered as a whole, which gives
    // "Name__2".
    if (underscore >= 0 && underscore + 1 < text.Length()) {
        bool digits = true;
        for (int i = underscore + 1; i < text.Length() && digits; ++i)
            digits = std::isdigit(static_cast<unsigned char>(text.GetAt(i))) != 0;
        // More than nine digits would not fit the count: such a text is numbered as a whole.
        if (digits && text.Length() - underscore - 1 <= 9) {
            base = text;
            base.Truncate(underscore);
            number = std::atol(text.GetString() + underscore + 1);
        }
    }
    vekString candidate;
    // The number is raised before each try, so a start of 1 makes "_2" the first candidate. With
    // "Name_4" and "Name_5" taken, "Name_4" tries "Name_5" and returns "Name_6".
    do {
        ++number;
        candidate.Format("%s_%ld", base.GetString(), number);
    } while (taken.Find(candidate.GetString()) >= 0);
    return candidate;
}

bool vekDlgNameTPL::ValidateName(const vekString& text, vekString* suggestion) const
{
    if (text.IsBlank()) {
        if (suggestion != nullptr)
            suggestion->Clear();
        return false;
    }
    if (GetNamesFlag()) {
        if (suggestion != nullptr)
            *suggestion = text;
        return true;
    }
    vekStringArray taken;
    if (m_tree != nullptr)
        m_tree->GetChildLabels(taken);
    else
        taken = GetNames();
    const vekString unique = MakeUnique(text, taken);
    if (suggestion != nullptr)
        *suggestion = unique;
    // MakeUnique returns a free text unchanged, so equality means that it was free.
    return unique == text;
}
