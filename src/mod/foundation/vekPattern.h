#pragma once
// The system's regular expression: a pattern text compiled once into a backtracking
// program and matched against texts, with 31 numbered registers (captured groups) that
// can be read after a match.
//
// Syntax: any character stands for itself except those below. "." any character but a
// line feed; "[set]" / "[^set]" one character of / not of the set ("]" first is a member,
// "a-z" a byte range, "\" is a member and makes the next character one too); "^" start
// of a line where nothing matchable precedes it in its branch; "$" end of a line at the
// end of the pattern or before "\)" or "\|"; "*" "+" "?" repeat the atom before them (a
// run of them acts as one; with no atom before them they are literal); "\(" "\)" group,
// groups 1 to 31 fill the registers; "\|" alternation; "\1" to "\9" the text a closed
// group matched; "\w" "\W" word / non-word character; "\<" "\>" start / end of a word;
// "\b" "\B" word boundary / not one; "\`" "\'" start / end of the whole text; "\" before
// any other character makes it literal. The two characters "\t" stand for a tab.
//
// Matching is case-sensitive, leftmost, then greedy with backtracking in pattern order
// (the first alternative that lets the whole pattern succeed wins). A pattern whose
// first success at the leftmost possible position is empty does not match, so every
// pattern fails on the empty text.
//
// Time: a long search remembers the states of the matcher that failed, so a pattern without
// back-references ("\1" to "\9") matches in time proportional to pattern size times text
// length, nested repetitions included, failing searches too: a text without a byte every
// match must contain is refused after one scan, and a long failing search after one pass of
// an automaton over the text. A pattern with back-references cannot be cut that way; its
// search has a budget of steps (a million plus 64 per text byte; see GetSearchSteps) and
// reports no match when the budget is spent (GetMatchLength answers -3). So do patterns
// whose repetitions that can match nothing nest more than 32 deep, and searches whose memo
// would pass 32 MB. So a text from a peer cannot make a configured pattern hang the
// program.
//
// A pattern object is used by one thread at a time: its registers belong to its last
// Match. Matching allocates nothing once the backtracking stack has grown to its need, apart
// from a long search's memo and automaton states (at most 2048 states, a few megabytes).

#include "vekString.h"

class vekStringList;

#include <cstdint>

class vekPattern
{
public:
    static constexpr int REGISTER_COUNT = 32; // register 0 spans the whole match
    static constexpr int UNSET = -99;         // offset of a register that is not set

    // Compile results (GetError); the compiler produces 0, 2 to 8 and 11.
    enum CompileResult
    {
        PATTERN_OK = 0,
        PATTERN_EMPTY = 1,
        PATTERN_NO_MEMORY = 2,
        PATTERN_INVALID = 3,          // a backslash at the end
        PATTERN_UNMATCHED_OPEN = 4,   // a group still open at the end
        PATTERN_UNMATCHED_CLOSE = 5,  // "\)" without an open group
        PATTERN_ENDED_TOO_SOON = 6,   // the pattern ends inside a set
        PATTERN_TOO_DEEP = 7,         // an eleventh group open at once
        PATTERN_TOO_BIG = 8,          // the program would pass 65536 bytes
        PATTERN_NO_SYNTAX_TABLE = 9,
        PATTERN_NO_COPY = 10,
        PATTERN_NESTED_TOO_DEEP = 11  // repetitions wrapped around repetitions beyond 1000 levels
    };
    static constexpr int MATCH_GAVE_UP = -3; // GetMatchLength: the step budget was spent

    vekPattern();
    // Compiles at once unless the text is null or empty.
    explicit vekPattern(const char* pattern);
    // Copies compile the other's text anew; registers start unset.
    vekPattern(const vekPattern& other);
    vekPattern& operator=(const vekPattern& other);
    ~vekPattern();

    // Keeps the text with every "\t" turned into a tab, compiles it and answers the
    // compile result (also kept for GetError). A null text is taken as "".
    int SetPattern(const char* pattern);
    const vekString& GetPattern() const { return m_source; }
    // True when the kept text is not empty.
    bool IsSet() const { return !m_source.IsEmpty(); }
    int GetError() const { return m_error; }
    // The text of a compile result; "This should have asserted" for an unknown code.
    static const char* GetErrorText(int code);

    // Searches the text. On a match of one character or more the registers hold its
    // offsets, a copy of the text is kept for GetRegister and the answer is true. Otherwise every
    // register is unset, the kept text is "" and the answer is false; so also for a
    // pattern that did not compile.
    bool Match(const vekString& text);
    bool Match(const char* text);

    // n in 0..31 with both offsets set and start < end.
    bool HasRegister(int n) const;
    // The text of register n in the matched text; "" when it is not set.
    vekString GetRegister(int n) const;
    // Both offsets equal (unset or an empty span): out = "" and true. A present register:
    // its text and true. Otherwise out is cleared and the answer false.
    bool GetRegister(int n, vekString& out) const;
    // How many of registers 1 to 31 are present.
    int CountRegisters() const;
    // Registers 1, 2, ... joined, up to the first one that is not present.
    vekString ConcatRegisters() const;
    // Empties the list, then adds the text of each present register 1 to 31 in order.
    void GetRegisters(vekStringList& list) const;
    // Length of the last match; 0 when the search ended at an empty match, -1 when
    // nothing matched, -2 when the matcher ran out of memory, -3 (MATCH_GAVE_UP) when a
    // pattern with back-references spent its step budget.
    int GetMatchLength() const { return m_matchLength; }

    // When a search starts remembering failed states: after this many backtracking steps;
    // -1 (the default) chooses from the sizes of pattern and text, so short searches never
    // clear a memo; 0 from the start; a huge number practically never. The answers are the
    // same whichever is chosen; tests compare them.
    void SetStateMemoThreshold(int64_t steps) { m_memoAfterSteps = steps; }
    // When a search of a pattern without back-references asks an automaton whether the text
    // holds any match at all (one pass over the text; a no ends the search): after this many
    // steps; -1 (the default) chooses from the text's length (quick searches of short texts never
    // pay for it, texts of 16 KB and more are scanned first); 0 before the first attempt; a huge number never.
    void SetMatchScanThreshold(int64_t steps) { m_scanAfterSteps = steps; }
    // The work of the last search in steps: backtracks, characters looked at by repetitions
    // and words of the memo looked at. It grows in proportion to the text's length for a
    // pattern without back-references; 0 before any search.
    int64_t GetSearchSteps() const;

    struct Program; // the compiled form and the matcher's workspace

private:
    Program* m_program = nullptr;
    int32_t m_starts[REGISTER_COUNT];
    int32_t m_ends[REGISTER_COUNT];
    int32_t m_error = PATTERN_OK;
    vekString m_source;
    vekString m_matched;
    int32_t m_matchLength = -1;
    int64_t m_memoAfterSteps = -1;
    int64_t m_scanAfterSteps = -1;

    bool Match(const char* text, int length);
    // Runs the search over text[0, length); fills the registers and the match length.
    bool Search(const char* text, int length);
    void ClearRegisters();
};
