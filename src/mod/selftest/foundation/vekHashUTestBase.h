#pragma once
// Checks every message digest must pass, run by the test of each digest with its own
// published vectors.

#include "vekUTest.h"

class vekHash;

// A message of `repeat` copies of text and its digest text.
struct vekHashVector
{
    const char* text;
    int repeat;
    const char* digest;
};

class vekHashUTestBase : public vekUTest
{
protected:
    // Each message hashed whole and fed in pieces of several sizes; checks from firstCheck.
    void CheckVectors(vekHash& hash, const vekHashVector* vectors, int count, int firstCheck);
    // Digest text before and after Finish, updates after Finish, Reset, null and zero-terminated
    // data, and texts with zero bytes. abc and aZeroB are the digests of "abc" and "a\0b".
    void CheckLifeCycle(vekHash& hash, const char* abc, const char* aZeroB, int firstCheck);
};
