/*
 * Cuts a language name at its first dash and keeps the base part in one shared object.
 */
#include "vekNLSLanguage.h"

#include <cstring>

vekNLSLanguage::~vekNLSLanguage() = default;

const char* vekNLSLanguage::FindDash() const
{
    return std::strchr(GetString(), '-');
}

const vekNLSLanguage& vekNLSLanguage::GetBaseLanguage(const char* name)
{
    static vekNLSLanguage base;
    const char* dash = name ? std::strchr(name, '-') : nullptr;
    if (!dash)
        return base;
    // A dash in first place leaves length 0 and an empty base.
    int length = static_cast<int>(dash - name);
    while (length > 0 && std::strchr(" \t\r\n", name[length - 1]))
        --length;
    base = vekNLSLanguage(name, length);
    return base;
}
