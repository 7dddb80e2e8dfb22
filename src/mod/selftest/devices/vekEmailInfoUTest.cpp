// The stored form of the e-mail password: whole 8-byte blocks enciphered under the program's
// key, the rest plain, all Base64; a password under 8 bytes is stored as plain Base64; every
// stored form reads back to its password.

#include "vekBase64.h"
#include "vekEmailInfo.h"
#include "vekUTest.h"

namespace
{
struct VectorRow
{
    int check;
    const char* password;
    const char* stored;
};

// clang-format off
const VectorRow kVectors[] = {
    {1, "qorbidulex", "k/cCSZr8CylleA=="},
    {5, "wobnarule", "k71RSaqg5W1l"},
    {7, "quorbel", "cXVvcmJlbA=="},
};
// clang-format on
} // namespace

class vekEmailInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        for (const VectorRow& row : kVectors)
            AssertText(row.check, vekEmailInfo::EncodePassword(row.password), row.stored, "Encoded password not correct");

        const vekString encoded = vekEmailInfo::EncodePassword("qorbidulex");
        AssertText(2, vekString(encoded == vekString("qorbidulex") ? "same" : "differs"), "differs",
                   "Encoded should not be same as original");
        const vekString decoded = vekEmailInfo::DecodePassword(encoded);
        AssertText(3, decoded, "qorbidulex", "Expected decrypted to be same as plain");
        Assert(4, !(decoded == encoded), "Encoded should not be same as decoded");

        const vekString plain9 = vekBase64::Decode(vekEmailInfo::EncodePassword("wobnarule"));
        Assert(6, plain9.Length() == 9 && !(plain9 == vekString("wobnarule")), "Password should be encrypted");
        // The last byte after the one whole block stays plain.
        AssertText(11, vekString(plain9.GetString() + 8), "e", "Bytes after the last whole block should stay plain");

        const vekString short7 = vekBase64::Decode(vekEmailInfo::EncodePassword("quorbel"));
        AssertText(8, short7, "quorbel", "Password should not be encrypted");
        AssertText(9, vekEmailInfo::DecodePassword(vekEmailInfo::EncodePassword("quorbel")), "quorbel",
                   "Password should not be encrypted");

        // Every length reads back, the empty password included.
        const char* const texts[] = {"", "a", "seven77", "eight888", "ten-bytes!", "sixteen-bytes-16", "a longer pass phrase"};
        for (const char* text : texts)
            AssertText(10, vekEmailInfo::DecodePassword(vekEmailInfo::EncodePassword(text)), text,
                       "Stored password did not read back");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekEmailInfoUTest);
