#pragma once
// Cuts an I++ argument list ("X(10), Y(10), IJK(0,2,3), Data(1,2,3)") at its top-level
// commas into tokens, and gives each token the category of the first registered pattern
// that matches it. The tokens of the last analysis are the analyser's own items.
//
// A token's text is its item as written: blanks after a separating comma are skipped,
// blanks at the start of the text and before a comma stay part of the item. A comma inside
// parentheses does not cut; a ")" without its "(" does not open anything. The texts of the
// matching pattern's registers that matched something (register 1 on) are the token's
// arguments (its keys). A category registered as unique may occur only once.

#include "vekTokenCO.h"
#include "vekTypeGetter.h"

class vekString;

class vekLexicalAnalyser : public vekTokenCO
{
public:
    // Results of Analyse.
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_EMPTY_ITEM = 1;    // a "," where an item should start
    static constexpr int RESULT_REPEATED_ITEM = 4; // a unique category found twice
    // The category of the one empty token of an empty text.
    static constexpr int CATEGORY_EMPTY = 1;

    vekLexicalAnalyser();
    ~vekLexicalAnalyser() override;

    // Registers a pattern text with its category; with unique the category may occur only
    // once in one text. False, nothing registered, when the pattern does not compile.
    bool AddTokenType(const char* pattern, int category, bool unique);
    bool AddRule(const char* pattern, int category, bool unique) { return AddTokenType(pattern, category, unique); }

    // Replaces the tokens by those of the text. An empty text gives one empty token of
    // CATEGORY_EMPTY. An empty item stops the analysis with RESULT_EMPTY_ITEM (the tokens
    // before it stay); a unique category found twice answers RESULT_REPEATED_ITEM. A trailing
    // "," ends the text without error.
    int Analyse(const vekString& text);

    // The tokens of the last analysis: the analyser itself.
    vekTokenCO& GetTokens() { return *this; }
    const vekTokenCO& GetTokens() const { return *this; }
    vekTypeGetter& GetTypeGetter() { return m_typeGetter; }

private:
    vekTypeGetter m_typeGetter;
    vekTokenCO m_uniqueCategories; // one empty token per unique category; its active flag marks it used

    int CheckUnique();
};
