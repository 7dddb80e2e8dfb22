/*
 * The string overload forwards to the virtual text overload, so overriding that one redirects
 * both.
 */
#include "vekDataSink.h"

#include "vekString.h"

bool vekDataSink::IsReady()
{
    return true;
}

int vekDataSink::Write(const char*)
{
    return 2;
}

int vekDataSink::Write(const vekString& text)
{
    return Write(text.GetString());
}

vekDataSink::~vekDataSink() = default;
