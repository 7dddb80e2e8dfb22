/*
 * Forwards both directions of the stored password form to the vekCryptTEA functions, keeping no
 * state.
 */
#include "vekEmailInfo.h"

#include "vekCryptTEA.h"
#include "vekString.h"

vekString vekEmailInfo::EncodePassword(const vekString& text)
{
    return EncipherPassword(text);
}

vekString vekEmailInfo::DecodePassword(const vekString& stored)
{
    return DecipherPassword(stored);
}
