#pragma once
// How a row of comma-separated values reads one piece at a time with vekIPPNumber::ReadPlain:
// the reference that vekIPPNumber::ReadPlainValues is checked against (the number test and the
// number-text fuzz target).

#include "vekIPPNumber.h"

// Where the next value after count values would begin (after the last one's comma, or the
// end), values set from their pieces; nullptr when a piece is not plain or the row ends
// before the last value.
inline const char* ReadPlainRowByPieces(const char* begin, const char* end, double* values, int count)
{
    const char* next = begin;
    for (int n = 0; n < count && next != nullptr; ++n)
    {
        const char* pieceEnd = next;
        while (pieceEnd < end && *pieceEnd != ',')
            ++pieceEnd;
        if (!vekIPPNumber::ReadPlain(next, pieceEnd, values[n]) || (pieceEnd == end && n < count - 1))
            next = nullptr;
        else
            next = pieceEnd == end ? end : pieceEnd + 1;
    }
    return next;
}
