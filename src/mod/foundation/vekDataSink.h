#pragma once
// Output interface for text lines (the XML data saver writes through it). Result codes of
// the writes: 0 written, 1 write error, 2 stream error or nothing written, 3 not ready.

class vekString;

class vekDataSink
{
public:
    vekDataSink() = default;
    vekDataSink(const vekDataSink&) = delete;
    vekDataSink& operator=(const vekDataSink&) = delete;

    // True in the base.
    virtual bool IsReady();
    // One line, without its line end; the base writes nothing and answers 2.
    virtual int Write(const char* text);
    // Write with the string's characters.
    virtual int Write(const vekString& text);
    virtual ~vekDataSink();
};
