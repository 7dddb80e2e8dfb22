/*
 * Drives a digest object through its Reset, Update and Finish cycle and compares the digest text
 * with expected values. One helper hashes each message whole and then again in pieces, so that the
 * buffering between Update calls is tested apart from the digest itself. The other checks what the
 * object answers before, during and after a message. Both number their checks upwards from
 * firstCheck, so callers must leave enough room between ranges.
 */
#include "vekHashUTestBase.h"

#include "vekHash.h"
#include "vekString.h"

#include <cstring>
#include <string>

void vekHashUTestBase::CheckVectors(vekHash& hash, const vekHashVector* vectors, int count, int firstCheck)
{
    static const int PIECE_SIZES[] = {1, 7, 55, 63, 64, 65, 1000};
    int check = firstCheck;
    for (int v = 0; v < count; ++v)
    {
        std::string message;
        for (int r = 0; r < vectors[v].repeat; ++r)
            message += vectors[v].text;
        const int length = static_cast<int>(message.size());

        hash.Reset();
        // For the empty message the length is 0, which Update reads as zero-terminated text;
        // data() then points at a terminator, so nothing is added.
        hash.Update(message.data(), length);
        hash.Finish();
        Assert(check++, hash.GetDigestText().CompareWithCase(vectors[v].digest), "A message hashed whole gives the wrong digest");

        bool piecesAgree = true;
        for (int piece : PIECE_SIZES)
        {
            hash.Reset();
            // The last piece is cut to what is left: 120 bytes in pieces of 55 go in as 55, 55 and
            // 10.
            for (int at = 0; at < length; at += piece)
                hash.Update(message.data() + at, length - at < piece ? length - at : piece);
            hash.Finish();
            piecesAgree = piecesAgree && hash.GetDigestText().CompareWithCase(vectors[v].digest);
        }
        Assert(check++, piecesAgree, "A message fed in pieces gives another digest than fed whole");
    }
}

void vekHashUTestBase::CheckLifeCycle(vekHash& hash, const char* abc, const char* aZeroB, int firstCheck)
{
    int check = firstCheck;
    hash.Reset();
    hash.Update("abc", 3);
    Assert(check++, !hash.IsFinished() && hash.GetDigestText().IsEmpty(), "The digest text should be empty before Finish");
    hash.Finish();
    Assert(check++, hash.IsFinished() && hash.GetDigestText().CompareWithCase(abc), "Finish did not give the digest");
    hash.Update("more", 4);
    hash.Finish();
    Assert(check++, hash.GetDigestText().CompareWithCase(abc), "Updates or a second Finish changed a finished digest");

    hash.Reset();
    Assert(check++, !hash.IsFinished() && hash.GetDigestText().IsEmpty(), "Reset did not start a new message");
    // These three calls feed one message, so the digest of "abc" shows that the first two added
    // nothing.
    hash.Update(nullptr, 5);
    hash.Update("xyz", -1);
    hash.Update("abc", 0); // zero-terminated text
    hash.Finish();
    Assert(check++, hash.GetDigestText().CompareWithCase(abc), "Null data, a negative length or a zero-terminated text handled wrongly");

    vekString withZero("a?b");
    // The zero is set afterwards because a C text would end at it.
    withZero.SetAt(1, 0);
    hash.Reset();
    hash.Update(withZero);
    hash.Finish();
    Assert(check++, hash.GetDigestText().CompareWithCase(aZeroB), "A text with a zero byte was not hashed whole");
}
