// A small library for the dynamic-library test: two entry points with plain names.

#include <cstring>

extern "C" int Init()
{
    return 42;
}

extern "C" int Command(int tag, const char* text)
{
    return tag + (text ? static_cast<int>(std::strlen(text)) : 0);
}
