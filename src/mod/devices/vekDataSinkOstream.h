#pragma once
// A data sink that writes each line, followed by a line feed, to a standard output stream
// (not owned; flushed, not closed, when the sink goes).

#include "vekDataSink.h"

#include <iosfwd>

class vekDataSinkOstream : public vekDataSink
{
public:
    explicit vekDataSinkOstream(std::ostream& stream);
    ~vekDataSinkOstream() override;

    // 2 when the stream's state is not good afterwards, else 0.
    int Write(const char* text) override;
    using vekDataSink::Write;

private:
    std::ostream& m_stream;
};
