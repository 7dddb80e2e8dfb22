#pragma once
// Walks a text token by token, splitting at any of a set of delimiter characters.
// Flags: IGNORE_LINE_ENDS (1) - carriage return and line feed never delimit, even when
// listed; EMPTY_AS_SPACE (2) - an empty token (two delimiters in a row, or one at the
// start) is answered as " " instead of being skipped.

#include "vekString.h"

#include <cstdint>

class vekStringTokenIT
{
public:
    static constexpr int IGNORE_LINE_ENDS = 1;
    static constexpr int EMPTY_AS_SPACE = 2;

    vekStringTokenIT(const char* text, const char* delimiters, int flags = 0);
    virtual ~vekStringTokenIT();

    // Moves to the next token; false at the end of the text.
    bool Next();
    const vekString& GetToken() const { return m_token; }

private:
    vekString m_text;
    vekString m_delimiters;
    int32_t m_position = 0;
    int32_t m_flags;
    vekString m_token;
    bool m_isDelimiter[256] = {};

    bool IsDelimiter(char c) const;
};
