#pragma once
// The outcome flags of one test run: leaks, corrupt memory and failures of several kinds.

#include <cstdint>

class vekStringList;

class vekRunStatus
{
public:
    static constexpr int32_t LEAK = 1;
    static constexpr int32_t CORRUPT = 2;
    static constexpr int32_t FAILURE = 4;          // kind 0
    static constexpr int32_t FAILURE_KIND1 = 8;    // kind 1
    static constexpr int32_t ASSERT_FAILURE = 16;  // kind 2
    static constexpr int32_t OTHER_PROBLEM = 32;   // any other kind

    void Clear() { m_flags = 0; }
    void SetLeak(bool flag) { Set(LEAK, flag); }
    void SetCorrupt(bool flag) { Set(CORRUPT, flag); }
    // Kind 0 sets 4, 1 sets 8, 2 sets 16, any other kind 32.
    void SetKind(int kind);
    // One of 8, 16 or 32 is set.
    bool HasProblem() const { return (m_flags & (FAILURE_KIND1 | ASSERT_FAILURE | OTHER_PROBLEM)) != 0; }
    bool HasFailed() const { return (m_flags & FAILURE) != 0; }
    int32_t GetFlags() const { return m_flags; }
    // Appends "Leak" (1), "Corrupt memory" (2), "Assert failure" (16) and "Unknown" (32)
    // for the flags that are set, in this order.
    void Describe(vekStringList& texts) const;

private:
    int32_t m_flags = 0;

    void Set(int32_t bit, bool flag) { m_flags = flag ? (m_flags | bit) : (m_flags & ~bit); }
};
