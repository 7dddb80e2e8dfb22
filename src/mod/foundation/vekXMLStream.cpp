/*
 * Lets libxml2 write to or read from a standard stream through static callbacks that receive the
 * adapter as their context. An adapter serves one direction, and the pointer of the other stays
 * null.
 */
#include "vekXMLStream.h"

#include <libxml/xmlIO.h>

#include <istream>
#include <ostream>

vekXMLStream::vekXMLStream(std::ostream& stream)
    : m_output(&stream)
{
    m_outputBuffer = xmlOutputBufferCreateIO(Write, CloseOutput, this, nullptr);
}

vekXMLStream::vekXMLStream(std::istream& stream)
    : m_input(&stream)
{
}

vekXMLStream::~vekXMLStream()
{
    // CloseOutput clears m_outputBuffer, so a buffer the library closed earlier is not closed a
    // second time here.
    if (m_outputBuffer != nullptr)
        xmlOutputBufferClose(m_outputBuffer); // calls CloseOutput
}

int vekXMLStream::Write(void* context, const char* bytes, int n)
{
    auto* adapter = static_cast<vekXMLStream*>(context);
    if (adapter->m_output != nullptr && n > 0)
        adapter->m_output->write(bytes, n);
    return n;
}

int vekXMLStream::CloseOutput(void* context)
{
    auto* adapter = static_cast<vekXMLStream*>(context);
    if (adapter->m_output != nullptr)
    {
        adapter->m_output->put('\n');
        adapter->m_output->flush();
    }
    adapter->m_outputBuffer = nullptr;
    return 0;
}

int vekXMLStream::Read(void* context, char* buffer, int n)
{
    auto* adapter = static_cast<vekXMLStream*>(context);
    // A short read leaves the stream no longer good. With 10 bytes left and n at 4000, this call
    // answers 10 and the next one 0, which libxml2 takes as the end.
    if (adapter->m_input == nullptr || n <= 0 || !adapter->m_input->good())
        return 0;
    adapter->m_input->read(buffer, n);
    return static_cast<int>(adapter->m_input->gcount());
}

int vekXMLStream::CloseInput(void* context)
{
    static_cast<vekXMLStream*>(context)->m_input = nullptr;
    return 0;
}
