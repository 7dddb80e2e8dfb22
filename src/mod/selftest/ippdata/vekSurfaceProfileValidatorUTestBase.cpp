/*
 * Supplies a section record whose fields are filled in through setters, and turns a vekError into
 * one numbered assertion whose text shows the code and the hint found.
 */
#include "vekSurfaceProfileValidatorUTestBase.h"

#include "vekError.h"
#include "vekString.h"
#include "vekSurfaceProfileParams.h"

vekSurfaceProfileParams vekSurfaceProfileValidatorUTestBase::GoodSection(int tag)
{
    vekSurfaceProfileParams params;
    params.SetK(1.0);
    params.SetPrimaryK(1.0);
    params.SetSecondaryJ(-1.0);
    params.SetSpeed(20.0);
    params.SetStepW(10.0);
    params.SetTag(tag);
    return params;
}

void vekSurfaceProfileValidatorUTestBase::ExpectCode(int check, const vekError& error, int code, const char* message)
{
    vekString text;
    text.Format("%s: code %d (\"%s\") instead of %d", message, static_cast<int>(error.GetCode()),
                error.GetHint().GetString(), code);
    // Code 0 is judged by IsOk(); any other value, say 7, must equal GetCode() exactly.
    Assert(check, code == 0 ? error.IsOk() : error.GetCode() == code, text);
}
