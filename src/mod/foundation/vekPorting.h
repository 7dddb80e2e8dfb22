#pragma once
// Services the original platform offered in its own form, given one portable form: line
// ends, environment variables and the texts of system errors.

#include "vekString.h"

// The system's line end in texts and files: "\r\n".
const char* GetLineEnd();
// Turns every line end of the text into "\r\n", in place: first every "\r\n" pair, then
// every "\n\r" pair counts as one line end, then every other "\r" or "\n" on its own.
void NormaliseLineEnds(vekString& text);
// The value of the environment variable; empty when it is not set.
vekString GetEnvironment(const char* name);
// The message of a system error number in the user's language; " " (one blank) when
// the number has none.
vekString GetSystemErrorText(int errorNumber);
