#pragma once
// The system's text type: a handle to a shared, reference-counted, pooled text block.
// Copies share a block; the first change through a handle gives it a private copy.
// Equality ignores the case of ASCII letters.

#include "vekStringDataBlock.h"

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
    bool ContainsSubString(const char* text, bool atEnd = false, bool caseSensitive = true) const;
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
