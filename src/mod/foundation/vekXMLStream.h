#pragma once
// Connects standard byte streams to libxml2's input and output callbacks, so that
// documents are read from and written to streams. The streams are not owned.

#include <iosfwd>

struct _xmlOutputBuffer;

class vekXMLStream
{
public:
    // For writing: makes a library output buffer over the stream.
    explicit vekXMLStream(std::ostream& stream);
    // For reading: the callbacks below read from the stream.
    explicit vekXMLStream(std::istream& stream);
    vekXMLStream(const vekXMLStream&) = delete;
    vekXMLStream& operator=(const vekXMLStream&) = delete;
    // Closes an output buffer the library has not closed yet.
    virtual ~vekXMLStream();

    // The output buffer; null for reading or once the library has closed it.
    _xmlOutputBuffer* GetOutputBuffer() const { return m_outputBuffer; }

    // Library callbacks; the context is the adapter.
    // Writes the bytes unformatted; answers n.
    static int Write(void* context, const char* bytes, int n);
    // Writes one line feed, flushes and forgets the output buffer; answers 0.
    static int CloseOutput(void* context);
    // Reads at most n bytes; answers how many the stream delivered (0 at the end).
    static int Read(void* context, char* buffer, int n);
    // Forgets the input stream; answers 0.
    static int CloseInput(void* context);

private:
    std::ostream* m_output = nullptr;
    std::istream* m_input = nullptr;
    _xmlOutputBuffer* m_outputBuffer = nullptr;
};
