#pragma once
// Portable forms of the C runtime's character, comparison and number services. The
// character functions look at the low 8 bits of their argument only and follow the
// calling thread's C locale. Null texts count as empty.

#include <cstdint>

bool IsSpace(int c);
bool IsDigit(int c);
bool IsPunct(int c);
bool IsAlnum(int c);
bool IsAlpha(int c);
bool IsCntrl(int c);
bool IsGraph(int c);
bool IsLower(int c);
bool IsUpper(int c);
bool IsXDigit(int c);
int ToUpper(int c);
int ToLower(int c);

// Ignoring case: negative, 0 or positive.
int CompareNoCase(const char* a, const char* b);
// Byte by byte, unsigned: negative, 0 or positive.
int CompareText(const char* a, const char* b);

// The leading number of the text in the base (0, or 2 to 36): leading blanks skipped, an
// optional sign, "0x" allowed in base 16, stopping at the first character that does not
// fit; 0 when nothing fits. Values beyond the 32-bit range are clamped to it (as the
// 32-bit C runtime does; a negative text gives the unsigned wrap-around).
int32_t ParseLong(const char* text, int base);
uint32_t ParseUnsignedLong(const char* text, int base);

// -1, 0 or 1 ordering two texts ascending by their leading integer (base 10) or leading
// floating-point value.
int CompareAsIntegers(const char* a, const char* b);
int CompareAsDoubles(const char* a, const char* b);
