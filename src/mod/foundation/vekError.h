#pragma once
// The result of a fallible operation: a code (0 = no error), a second free code, an
// optional shared detail object and a hint describing this occurrence. Passed by value.

#include "vekString.h"

#include <cstdint>

class vekErrorRep;

inline constexpr int32_t VEK_NO_ERROR = 0;
inline constexpr int32_t VEK_ERROR_PROGRAM_FILE = 1;
inline constexpr int32_t VEK_ERROR_RANGE = 2;  // a value would leave its allowed range
inline constexpr int32_t VEK_ERROR_BUSY = 3;   // the application is busy
inline constexpr int32_t VEK_ERROR_UNCLASSIFIED = -1;

class vekError
{
public:
    // The empty result and its end are defined here: nearly every call answers one.
    vekError() = default;
    vekError(int32_t code);
    // Takes a reference on the detail object (null allowed).
    vekError(int32_t code, vekErrorRep* rep);
    vekError(int32_t code, const vekString& hint);
    // Copies code, extended code and hint; takes a new reference on the same detail object.
    vekError(const vekError& other);
    // A full copy, as the copy constructor.
    vekError& operator=(const vekError& other);
    // Sets the code only; hint, extended code and detail object stay.
    vekError& operator=(int32_t code);
    // Releases the detail object.
    ~vekError()
    {
        if (m_errorRep != nullptr)
            ReleaseErrorRep();
    }

    // Copies code, hint and detail object; the extended code stays as it was.
    void Assign(const vekError& other);

    int32_t GetCode() const { return m_code; }
    // Sets the code and releases the detail object.
    void SetCode(int32_t code);
    bool IsError() const { return m_code != 0; }
    bool IsOk() const { return m_code == 0; }
    bool operator==(int32_t code) const { return m_code == code; }
    bool operator!=(int32_t code) const { return m_code != code; }

    const vekString& GetHint() const { return m_hint; }
    void SetHint(const vekString& hint) { m_hint = hint; }
    bool HasHint() const { return !m_hint.IsEmpty(); }

    int32_t GetExtErrorCode() const { return m_extErrorCode; }
    void SetExtErrorCode(int32_t code) { m_extErrorCode = code; }

    bool HasErrorRep() const { return m_errorRep != nullptr; }
    vekErrorRep* GetErrorRep() const { return m_errorRep; }
    // Releases the old detail object and takes a reference on the new one (null allowed).
    void SetErrorRep(vekErrorRep* rep);
    // Releases the detail object; none is held afterwards.
    void ReleaseErrorRep();

    // Same code, extended code, detail object and hint (hints compared ignoring case).
    bool IsEqual(const vekError& other) const;

private:
    int32_t m_code = VEK_NO_ERROR;
    int32_t m_extErrorCode = 0;
    vekErrorRep* m_errorRep = nullptr;
    vekString m_hint;
};
