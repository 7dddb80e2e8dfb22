#pragma once
// Scope guard over the number format of the calling thread. While it lives, numbers are
// formatted and read neutrally ("." decimals, no grouping: mode vekNLSNEUTRAL, for files
// and protocols) or in the language's own format (vekNLSNON_NEUTRAL, for display).
//
// The guard asks the language layer through the process-wide language callback with
// request SWITCH_NUMBERS; the record's data is non-null when the language's numbers are
// wanted and null for neutral ones, and the callback answers 1 when the separator in
// force before was not ".". The guard's end hands that answer back the same way. Both
// ends refresh the cached decimal separator. Without a callback nothing is switched.
//
// The switch never touches the process-wide C locale: SwitchThreadNumbers, which the
// language layer's callback uses, changes the calling thread's number format only.

#include <cstdint>

class vekCallbackInfo;

enum vekNLSNumberMode
{
    vekNLSNEUTRAL = 0,
    vekNLSNON_NEUTRAL = 1
};

class vekNLSNeutralNumbers
{
public:
    static constexpr int SWITCH_NUMBERS = 10005; // the language callback's request

    // Any mode other than vekNLSNON_NEUTRAL asks for neutral numbers.
    explicit vekNLSNeutralNumbers(int mode = vekNLSNEUTRAL);
    vekNLSNeutralNumbers(const vekNLSNeutralNumbers&) = delete;
    vekNLSNeutralNumbers& operator=(const vekNLSNeutralNumbers&) = delete;
    ~vekNLSNeutralNumbers();

    int GetMode() const { return m_mode; }
    // The language layer's answer when the guard began: true when numbers were not neutral.
    bool GetKeptState() const { return m_keptState; }

    // Makes the calling thread format and read numbers by the process's own locale (the
    // language's conventions) or neutrally ("C" numbers); other threads keep theirs.
    // Refreshes the calling thread's cached decimal separator. Answers true when the
    // separator in force before was not ".".
    static bool SwitchThreadNumbers(bool languageNumbers);

private:
    bool m_keptState = false;
    int32_t m_mode;
    int32_t (*m_callback)(vekCallbackInfo&) = nullptr; // the callback asked at the start
};
