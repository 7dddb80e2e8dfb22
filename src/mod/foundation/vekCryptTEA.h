#pragma once
// The Tiny Encryption Algorithm (Wheeler and Needham: 32 cycles, round constant 0x9E3779B9)
// applied in place to a byte buffer, 8-byte block by block without chaining. A block is two
// 32-bit words stored little-endian. The bytes after the last whole block are left as they
// are; stored ciphertexts rely on that layout, so it is kept.

#include <cstdint>

class vekCryptTEA
{
public:
    // A cipher with the process-wide default key (see SetDefaultKey).
    vekCryptTEA();
    vekCryptTEA(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);

    void SetKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);

    // Enciphers or deciphers the whole 8-byte blocks of the buffer in place. A null buffer
    // or a length below 8 changes nothing.
    void Encrypt(void* buffer, int length) const;
    void Decrypt(void* buffer, int length) const;
    void EncryptBlock(uint32_t block[2]) const;
    void DecryptBlock(uint32_t block[2]) const;

    // The process-wide default key, taken by the default constructor: the program's password
    // key. Its initial value is the key built into the program; the configuration may replace
    // it at start-up, before any cipher is made. Stored passwords read back only with the key
    // they were enciphered with.
    static void SetDefaultKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
    static void GetDefaultKey(uint32_t key[4]);

private:
    uint32_t m_key[4];
};

class vekString;

// The program's text cipher for stored secrets (passwords in configuration files): the text
// padded with zero bytes to whole blocks, enciphered under the process-wide default key (the
// configured one when the configuration names a key) and Base64-encoded. Padding keeps a
// text shorter than a block from being stored readable. DecipherText answers the empty text
// for a text that is not Base64 or not a whole number of blocks.
vekString EncipherText(const vekString& text);
vekString DecipherText(const vekString& text);

// The stored form of the e-mail password (section EMAIL): the whole 8-byte blocks of the text
// enciphered in place under the default key, the remaining 0 to 7 bytes left as they are, the
// whole Base64-encoded; a password shorter than a block is thus stored as its plain Base64
// form. The form is kept so that existing configurations read back. DecipherPassword also
// reads a password stored in the padded form of EncipherText: a typed password never ends in
// a zero byte, so trailing zero bytes are that form's padding and are dropped. It answers the
// empty text for a text that is not Base64. Neither logs.
vekString EncipherPassword(const vekString& text);
vekString DecipherPassword(const vekString& stored);
