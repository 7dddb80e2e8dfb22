#include "vekEmailInfo.h"

#include "vekBase64.h"
#include "vekCryptTEA.h"
#include "vekString.h"

vekString vekEmailInfo::EncodePassword(const vekString& text)
{
    // A block of its own: the text may share its bytes with the caller's.
    vekString copy;
    copy.Append(text.GetString(), text.Length());
    vekCryptTEA cipher;
    cipher.Encrypt(copy.GetBuffer(), copy.Length() / 8 * 8);
    return vekBase64::Encode(copy);
}

vekString vekEmailInfo::DecodePassword(const vekString& stored)
{
    vekString plain = vekBase64::Decode(stored);
    vekCryptTEA cipher;
    cipher.Decrypt(plain.GetBuffer(), plain.Length() / 8 * 8);
    return plain;
}
