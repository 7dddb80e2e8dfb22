// Base64 and TEA. Invariants: decoding an encoding gives the bytes back; a text Decode
// accepts encodes back to a text of its length; deciphering an enciphered buffer gives it back.

#include "vekBase64.h"
#include "vekCryptTEA.h"
#include "vekFuzzCheck.h"
#include "vekString.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vekString bytes;
    bytes.Append(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const vekString encoded = vekBase64::Encode(bytes);
    FuzzCheck(encoded.Length() == vekBase64::EncodedLength(bytes.Length()), "the encoding has the announced length");
    const vekString decoded = vekBase64::Decode(encoded);
    FuzzCheck(decoded.Length() == bytes.Length() && std::memcmp(decoded.GetString(), bytes.GetString(), size) == 0,
              "decode of encode is the identity");

    vekString error;
    const vekString taken = vekBase64::Decode(bytes, &error);
    if (error.IsEmpty() && !bytes.IsEmpty())
    {
        // Unused low bits of the last digit may differ; the length may not.
        FuzzCheck(vekBase64::Encode(taken).Length() == bytes.Length(), "an accepted text encodes back to its length");
    }

    if (size > 16)
    {
        uint32_t key[4];
        std::memcpy(key, data, sizeof key);
        const vekCryptTEA cipher(key[0], key[1], key[2], key[3]);
        std::vector<uint8_t> buffer(data + 16, data + size);
        cipher.Encrypt(buffer.data(), static_cast<int>(buffer.size()));
        cipher.Decrypt(buffer.data(), static_cast<int>(buffer.size()));
        FuzzCheck(std::memcmp(buffer.data(), data + 16, buffer.size()) == 0, "decipher of encipher is the identity");
    }
    return 0;
}
