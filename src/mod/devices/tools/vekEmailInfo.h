#pragma once
// The stored form of the e-mail password, as section EMAIL of the configuration keeps it: the
// whole 8-byte blocks of the text enciphered in place under the program's password key
// (vekCryptTEA's default key), the remaining 0 to 7 bytes left as they are, the whole
// Base64-encoded. A password shorter than 8 bytes is thus stored as its plain Base64 form;
// the form is kept so that existing configurations read back. The form is the
// configuration's own (EncipherPassword in vekCryptTEA.h), which the e-mail settings dialog
// writes; a password in the older padded form (EncipherText) reads back too. Neither logs.

class vekString;

class vekEmailInfo
{
public:
    static vekString EncodePassword(const vekString& text);
    // The empty text for a stored form that is not Base64.
    static vekString DecodePassword(const vekString& stored);
};
