#pragma once
// Turns the Format(...) list of a surface-profile scan request into category tokens:
// "X()" 10, "Y()" 11, "Z()" 12, "IJK()" 14 (each at most once) and a bare word ("tag",
// "Speed", "StepW", "pi", "pj", "pk", "si", "sj", "sk") 40.

#include "vekLexicalAnalyser.h"

class vekError;
class vekTokenCO;

class vekProfileFormatParser
{
public:
    // Category of a bare word.
    static constexpr int FIELD_WORD = 40;

    vekProfileFormatParser();
    vekProfileFormatParser(const vekProfileFormatParser&) = delete;
    vekProfileFormatParser& operator=(const vekProfileFormatParser&) = delete;

    // The list that receives the tokens; not owned.
    void SetTarget(vekTokenCO* target) { m_target = target; }
    vekTokenCO* GetTarget() const { return m_target; }
    // The name the tests use for SetTarget.
    void SetTokenList(vekTokenCO* target) { SetTarget(target); }

    // Analyses the list (the text between the parentheses of "Format(...)", or the list
    // alone). An empty item, a repeated coordinate field or an item that is none of the
    // fields give vekIPPUTILS_INVALID_FORMAT "Invalid Format() input" and leave the target as
    // it was; otherwise the target becomes a copy of the tokens.
    vekError Parse(const char* format);

private:
    vekTokenCO* m_target = nullptr;
    vekLexicalAnalyser m_analyser;
};
