#pragma once
// The system's text type: a handle to a shared, reference-counted, pooled text block.
// Copies share a block; the first change through a handle gives it a private copy.
// Equality ignores the case of ASCII letters.

#include "vekStringDataBlock.h"

class vekPattern;
class vekStringList;

// Selects how a double is written by the tagged double constructor.
enum vekDoubleFormat
{
    vekDOUBLE_FIXED = 0,    // "%.*f"
    vekDOUBLE_EXPONENT = 1, // "%.*e"
    vekDOUBLE_GENERAL = 2   // "%.*g"
};

class vekString
{
public:
    vekString() : m_block(vekStringDataBlock::GetEmpty()) {}
    vekString(const char* text);            // inline copy; null or "" give the shared empty text
    vekString(const char* text, int maxLength); // at most maxLength bytes, stopping at a zero
    vekString(const vekString& other) : m_block(other.m_block) { m_block->Claim(); } // shares the block
    vekString(vekString&& other) noexcept;  // the other is left empty
    explicit vekString(int value);          // "%d"
    explicit vekString(long value);         // "%ld"
    vekString(double value, int precision); // "%.*f"
    vekString(vekDoubleFormat format, double value, int precision);
    explicit vekString(bool value);         // literal "true" or "false"
    virtual ~vekString() { m_block->Release(); }

    // Named constructors for the block kinds that plain constructors cannot tell apart.
    // Literal: no copy; the text must outlive every handle that still refers to it unchanged.
    static vekString Literal(const char* text);
    // Adopted: the string frees the heap text (allocated with malloc) when its block goes.
    static vekString Adopt(char* heapText);
    static vekString Adopt(char* heapText, int length);
    // An empty text with room for n characters; n <= 0 gives the shared empty text.
    static vekString WithRoom(int n);

    virtual void Clear(); // length 0, keeps the buffer
    virtual void Reset(); // takes the shared empty block

    int Length() const { return m_block->Length(); }
    bool IsEmpty() const { return m_block->Length() == 0; }
    int MaxLength() const { return m_block->MaxLength(); }
    const char* GetString() const { return m_block->GetData(); } // never null
    operator const char*() const { return GetString(); }
    char GetAt(int i) const;      // 0 for an index outside the text
    void SetAt(int i, char c);    // i outside the text changes nothing

    char* GetBuffer();           // writable characters, room = MaxLength
    void ReleaseBuffer(int n);   // sets the length after writing into the buffer; n < 0 ignored
    int SetLength(int n);        // n < 0: the length of the zero-terminated text in the buffer
    bool Reserve(int n);         // replaces the contents by an empty text with room for n
    void Truncate(int n);        // n beyond the length changes nothing

    vekString& operator=(const vekString& other);
    vekString& operator=(vekString&& other) noexcept;
    vekString& operator=(const char* text);
    // Exactly n bytes of text, zero bytes included; null or n <= 0 give the empty text.
    void Assign(const char* text, int n);
    void AssignUpToControl(const char* text);

    vekString& operator+=(const vekString& other)
    {
        m_block = m_block->Append(other.GetString(), other.Length());
        return *this;
    }
    vekString& operator+=(const char* text)
    {
        if (text != nullptr && *text != 0)
            m_block = m_block->Append(text, static_cast<int>(__builtin_strlen(text)));
        return *this;
    }
    vekString operator+(const char* text) const;
    vekString operator+(const vekString& other) const;

    // Number pieces of any length are appended whole.
    void AppendInt(int value);
    void AppendDouble(double value, const char* prefix = nullptr, int precision = 6);
    void AppendDoubles(const double* values, int count, const char* prefix = nullptr, int precision = 6);
    void AppendChar(char c)
    {
        if (c != 0)
            m_block = m_block->Append(&c, 1);
    }
    void AppendHex(int value);
    void Append(const char* bytes, int n) { m_block = m_block->Append(bytes, n); }

    // printf-style formatting, positional arguments ("%2$s") allowed, results of any length.
    // The string's own text may be among the arguments. A format the formatter rejects
    // leaves the string empty.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int Find(const char* text, int start = 0) const;   // exact bytes; -1 when absent or start >= Length
    int FindChar(char c, bool fromEnd = false) const;  // -1 when absent
    int CountChar(char c) const;
    int LongestLine() const;

    bool operator==(const char* text) const;
    bool operator==(const vekString& other) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(const vekString& other) const { return !(*this == other); }
    bool Compare(const char* other, bool ignoreWhiteSpace = false) const;
    bool CompareWithCase(const char* other) const;
    // With atEnd, whether the first occurrence of text ends the string: a string that holds
    // text earlier as well does not end with it by this; EndsWith looks at the end alone.
    bool ContainsSubString(const char* text, bool atEnd = false, bool caseSensitive = true) const;
    // The string ends with end ("" ends every string, null none).
    bool EndsWith(const char* end, bool caseSensitive = true) const;
    // Removes one end from the end when the string ends with it; false, nothing changed, when
    // it does not or end is null or "".
    bool TrimTrailing(const char* end, bool caseSensitive = true);
    bool IsBlank() const;

    void Capitalise();
    bool ReplaceChar(char from, char to);
    void ReplaceCharWithString(char c, const char* text);
    // Replaces exact occurrences left to right, never inside an inserted replacement.
    // False (nothing done) when the string or search is empty or search and replacement
    // are equal ignoring case.
    bool Replace(const char* search, const char* replacement, bool firstOnly = false);
    void RemoveChars(const char* set);
    void RemoveLeadingChars(char c);
    void RemoveTrailingChars(char c);
    void RemoveTrailingCharSet(const char* set);
    void SetStartPos(int n);
    bool Strip(const char* text, int end);
    vekString Quote(const char* q) const;
    bool Unquote(char c);
    vekString GetQuotedText() const;
    bool RemoveExtension();
    vekString DirName() const;
    vekString ToBinary() const;
    void ClearCharsFromString();

    // Number texts. Conversions follow the calling thread's number format (see
    // vekNLSNeutralNumbers).
    // The numbers of the text (every character but digits, "." and "-" separates them)
    // into values[0], values[1], ...; at most maxValues are stored. Answers how many were.
    int ExtractDoubles(double* values, int maxValues) const;
    // The first integer of the text (leading characters other than signs and digits are
    // skipped, "12.5" gives 12). False, output unchanged, when there is none or it leaves
    // the 32-bit range.
    bool GetAsInteger(int& out) const;
    // As GetAsInteger; a value beyond the 32-bit range is clamped to it.
    bool GetAsLong(long& out) const;
    // The text read as a double (leading white space allowed); output 0 and false when
    // nothing could be read.
    bool GetAsDouble(double& out) const;
    // Digit first: the integer reading != 0 (output unchanged when there is none).
    // Otherwise the text equals "true", "yes" or "on" ignoring case. Always true.
    bool GetAsBool(bool& out) const;

    // The calling thread's decimal separator, cached: the second character of 1.1 printed
    // with "%2.1f". Refresh re-reads it from the current number format.
    static void RefreshDecimalSeparator();
    static char GetDecimalSeparator();
    // A digit, "+", ",", "-", ".", "E" or "e".
    static bool IsNumberChar(char c);
    // Not empty, only number characters, at most one decimal separator and one exponent.
    static bool LooksLikeNumber(const vekString& text);
    // The text as a double with either separator: the other one is put in place of the
    // current one before converting. Null gives 0.
    static double TextToDouble(const char* text);
    // With a current separator other than ".", the last "." or "," becomes "." (neutral)
    // or the current separator; false when the separator is "." or the text has neither.
    static bool SetSeparator(vekString& text, bool neutral);
    // A text that LooksLikeNumber with the language's decimal separator; others unchanged.
    static vekString ToLocalNumber(const vekString& text);

    // Text splitting.
    // Walks the characters from the start, matching each one alone against the pattern.
    // A character that does not match is replaced everywhere in the text by c (with
    // replace) or removed everywhere. Answers how many positions held such a character.
    int ReplaceNonMatching(vekPattern& pattern, char c, bool replace);
    // Splits off a component at the separator. Mode 0: the first component is the piece,
    // the text keeps the rest with its leading separators; 1: the last component, the text
    // keeps the head with its final separator; 2 and 3 as 0 and 1 without those separators.
    // Repeated separators count as one. The piece is empty and the text unchanged for any
    // other mode; both are empty when the text has no such component.
    void SplitPath(char separator, int mode, vekString& piece);
    vekString SplitPath(char separator, int mode);
    // Adds the stretches between separators to the list (empty ones skipped; with
    // keepSeparator each keeps its closing separator). Without a separator in the text
    // nothing is added and the answer is false.
    bool Splice(char separator, vekStringList& list, bool keepSeparator = false) const;

    // Process-wide count of running worker threads; while above zero, block operations
    // run under one process-wide lock. Each returns the new count.
    static int ThreadStarted();
    static int ThreadEnded();

    // The block behind this handle (for tests of sharing and pooling).
    const vekStringDataBlock* GetBlock() const { return m_block; }

private:
    explicit vekString(vekStringDataBlock* block) : m_block(block) {}

    vekStringDataBlock* m_block;

    // A new string of a's bytes followed by b's.
    static vekString Concat(const char* a, int aLength, const char* b, int bLength);
    // Appends one printf-style piece of any length; the arguments must not be this text.
    void AppendFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Takes the shared empty block without the virtual Reset.
    void TakeEmpty();
};

vekString operator+(const char* left, const vekString& right);
// A C text on the left compares as on the right (never as pointers).
inline bool operator==(const char* left, const vekString& right) { return right == left; }
inline bool operator!=(const char* left, const vekString& right) { return !(right == left); }
