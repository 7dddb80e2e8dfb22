#pragma once
// A language name such as "English-UK": a base language, "-", a variant.

#include "vekString.h"

class vekNLSLanguage : public vekString
{
public:
    vekNLSLanguage() = default;
    vekNLSLanguage(const char* name) : vekString(name) {}
    vekNLSLanguage(const char* name, int length) : vekString(name, length) {}
    vekNLSLanguage(const vekNLSLanguage& other) = default;
    vekNLSLanguage& operator=(const vekNLSLanguage& other) = default;
    ~vekNLSLanguage() override;

    void Assign(const char* name) { vekString::operator=(name); }
    // The text from the first "-" on; null when there is none.
    const char* FindDash() const;
    // The text before the first "-" with trailing white space removed ("abc   -def" gives
    // "abc"), in one process-wide object that keeps its previous content when the name has
    // no "-".
    static const vekNLSLanguage& GetBaseLanguage(const char* name);
};
