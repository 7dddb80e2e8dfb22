// MD5 against the vectors of RFC 1321 and messages around the 64-byte block size.

#include "vekHashMD5.h"
#include "vekHashUTestBase.h"
#include "vekString.h"

class vekHashMD5UTest : public vekHashUTestBase
{
public:
    bool Run() override
    {
        // The digests are written in lower case because CheckVectors compares them with case.
        const vekHashVector vectors[] = {
            // RFC 1321, appendix A.5
            {"", 1, "d41d8cd98f00b204e9800998ecf8427e"},
            {"a", 1, "0cc175b9c0f1b6a831c399e269772661"},
            {"abc", 1, "900150983cd24fb0d6963f7d28e17f72"},
            {"message digest", 1, "f96b697d7cb7938d525a2f31aaf161d0"},
            {"abcdefghijklmnopqrstuvwxyz", 1, "c3fcd3d76192e4007dfb496cca67e13b"},
            {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1, "d174ab98d277d9f5a5611c2c9f419d9f"},
            {"1234567890", 8, "57edf4a22be3c955ac49da2e2107b67a"},
            {"Hello", 1, "8b1a9953c4611296a827abf8c47804d7"},
            // Lengths around the block size and the 56-byte padding limit
            {"a", 55, "ef1772b6dff9a122358552954ad0df65"},
            {"a", 56, "3b0c8ac703f828b04c6c197006d17218"},
            {"a", 63, "b06521f39153d618550606be297466d5"},
            {"a", 64, "014842d480b571495a4a0363793f7367"},
            {"a", 65, "c743a45e0d2e6a95cb859adae0248435"},
            {"a", 119, "8a7bd0732ed6a28ce75f6dabc90e1613"},
            {"a", 120, "5f61c0ccad4cac44c75ff505e1f1e537"},
            {"a", 128, "e510683b3f5ffe4093d021808bc6ff70"},
            {"a", 1000000, "7707d6ae4e027c70eea2a935c2296f21"},
            {"The quick brown fox jumps over the lazy dog\nPack my box\r\nwith five dozen liquor jugs.\n\n", 1,
             "2bedd2558359c0aad4c95854d092de0e"},
        };
        // One object serves both helpers, which works because they call Reset before each message
        // they start.
        vekHashMD5 hash;
        // The count is taken here, where the array type is still known; the helper receives a bare
        // pointer. Each vector uses two check numbers, so these 18 take 1 to 36, well below the
        // 100 where CheckLifeCycle starts.
        CheckVectors(hash, vectors, static_cast<int>(sizeof(vectors) / sizeof(vectors[0])), 1);
        CheckLifeCycle(hash, "900150983cd24fb0d6963f7d28e17f72", "7086e5d0f252afb02533aa568ca88533", 100);

        Assert(120, vekHashMD5().GetDigestText().IsEmpty(), "A new MD5 hash has a digest text");
        // An MD5 digest has 16 bytes, written as two digits each, hence the length of 32.
        Assert(121, SameText(GetMD5("Hello"), "8b1a9953c4611296a827abf8c47804d7") && GetMD5("Hello").Length() == 32,
               "GetMD5 answers the wrong digest text");
        AssertText(122, GetMD5(nullptr), "d41d8cd98f00b204e9800998ecf8427e", "GetMD5 of no text should be the empty message's");
        // The digest is the one from check 121 with its letters in upper case.
        Assert(123, CheckMD5("Hello", "8B1A9953C4611296A827ABF8C47804D7"), "CheckMD5 should ignore the case of the digest");
        // The three refusals are a digest with its last digit changed from 7 to 8, a null digest,
        // and the right digest cut to 31 digits, so a matching beginning is not enough.
        Assert(124, !CheckMD5("Hello", "8b1a9953c4611296a827abf8c47804d8") && !CheckMD5("Hello", nullptr) &&
                        !CheckMD5("Hello", "8b1a9953c4611296a827abf8c47804d"),
               "CheckMD5 accepts a wrong digest");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHashMD5UTest);
