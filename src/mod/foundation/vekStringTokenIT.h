#pragma once
// Walks a text token by token, splitting at any of a set of delimiter characters.
// Flags: IGNORE_LINE_ENDS (1) - carriage return and line feed never delimit, even when
// listed; EMPTY_AS_SPACE (2) - an empty token (two delimiters in a row, or one at the
// start) is answered as " " instead of being skipped; TEXT_OUTLIVES (4) - the text is walked
// where it stands instead of being copied: the caller keeps it, unchanged, for the iterator's
// life (a scan reply's line is thousands of characters).

#include "vekString.h"

#include <cstdint>

class vekStringTokenIT
{
public:
    static constexpr int IGNORE_LINE_ENDS = 1;
    static constexpr int EMPTY_AS_SPACE = 2;
    static constexpr int TEXT_OUTLIVES = 4;

    vekStringTokenIT(const char* text, const char* delimiters, int flags = 0);
    virtual ~vekStringTokenIT();

    // Moves to the next token; false at the end of the text.
    bool Next();
    // The token as a text, made when first asked for.
    const vekString& GetToken() const
    {
        if (!m_tokenMade)
        {
            m_token.Assign(m_tokenStart, m_tokenLength);
            m_tokenMade = true;
        }
        return m_token;
    }
    // The token's characters where they stand (no terminating zero), for readers that need
    // no text of their own: a scan reply has tens of thousands of tokens.
    const char* GetTokenStart() const { return m_tokenStart; }
    int GetTokenLength() const { return m_tokenLength; }

private:
    vekString m_text;
    vekString m_delimiters;
    int32_t m_position = 0;
    int32_t m_flags;
    const char* m_tokenStart = "";
    int32_t m_tokenLength = 0;
    mutable bool m_tokenMade = true;
    mutable vekString m_token;
    bool m_isDelimiter[256] = {};

    void SetToken(const char* start, int length);

    bool IsDelimiter(char c) const;
};
