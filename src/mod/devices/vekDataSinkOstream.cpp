/*
 * Passes text lines to a borrowed stream.
 */
#include "vekDataSinkOstream.h"

#include <cstring>
#include <ostream>

vekDataSinkOstream::vekDataSinkOstream(std::ostream& stream)
    : m_stream(stream)
{
}

vekDataSinkOstream::~vekDataSinkOstream()
{
    m_stream.flush();
}

int vekDataSinkOstream::Write(const char* text)
{
    if (text != nullptr)
        m_stream.write(text, static_cast<std::streamsize>(std::strlen(text)));
    m_stream.put('\n');
    // Error states persist, so after one failure later calls also answer 2 until the stream is
    // cleared.
    return m_stream.good() ? 0 : 2;
}
