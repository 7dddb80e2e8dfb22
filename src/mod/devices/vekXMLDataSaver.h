#pragma once
// The XML writer of saved data: each section becomes an element, each value a one-line
// element, written line by line to a data sink as the calls come, never held as a document.
// The first line is the XML declaration; elements are indented by two blanks per depth.
// A section's start tag (with its attributes and text) is written when its first child
// begins, so attributes and text must be set before that; a section without children is
// one line. Texts and attribute values are written as UTF-8 and escaped. The root is
// closed by the destructor, which completes the output.

#include "vekDataSaver.h"
#include "vekError.h"

#include <iosfwd>
#include <memory>
#include <vector>

class vekDataSink;
class vekString;
class vekXMLElementWriter;

class vekXMLDataSaver : public vekDataSaver
{
public:
    // Writes the file (created or truncated). When it cannot be opened for writing (a
    // read-only file too), the error code is 1 and nothing is ever written.
    vekXMLDataSaver(const char* fileName, const char* rootName);
    // Writes to the stream, which is flushed, not closed, at the end.
    vekXMLDataSaver(std::ostream& stream, const char* rootName);
    // Writes through the caller's sink, which must outlive the saver.
    vekXMLDataSaver(vekDataSink& sink, const char* rootName);
    // Ends every section still open and the root, then closes an own sink.
    ~vekXMLDataSaver() override;

    void BeginSection(const char* name) override;
    // "%u".
    void WriteUnsigned(const char* name, uint32_t value) override;
    // A section holding "Filename" and "Section" as texts and "Valid" as a boolean: the
    // accessor's file name, current section and whether its file existed.
    void WriteConfig(const char* name, const vekConfig& config) override;
    // "true" or "false".
    void WriteBool(const char* name, bool value) override;
    // The shortest text that reads back as the same double: 10.0 gives "10", 0.1 gives
    // "0.1", 3.3333333333333335 all 17 digits.
    void WriteDouble(const char* name, double value) override;
    void WriteInt(const char* name, int32_t value) override;
    // The text with the characters (R) and cedilla (byte 0xAE or 0xB8, or the same
    // characters in UTF-8) written as "(R)" and "(C)".
    void WriteString(const char* name, const vekString& text) override;
    // An empty element with ptr="NULL".
    void WriteNull(const char* name) override;
    // An element named after the property with type="<code>" and its value as text (none
    // for types 0, 16 and 32); nothing for a blank name.
    void WriteProperty(const vekProperty& property) override;
    // An attribute of the innermost open section; dropped once it has a child.
    void SetAttribute(const char* name, const char* value) override;
    // Ends the innermost section; nothing at the root.
    void EndSection() override;

    // The text of the innermost open section.
    void SetText(const vekString& text);
    bool HasError() const { return m_error.IsError(); }
    const vekError& GetError() const { return m_error; }
    // True while the output is usable.
    bool IsOpen() const { return !m_elementStack.empty(); }
    // True for a file name whose suffix is "xml" in any case.
    static bool IsXMLFileName(const char* fileName);

private:
    std::vector<std::unique_ptr<vekXMLElementWriter>> m_elementStack; // one writer per depth
    int m_current = -1;                                              // depth of the innermost open element
    vekDataSink* m_sink;
    bool m_ownsSink;
    vekError m_error;

    // Declaration line and root writer; error 1 when the sink is not ready.
    void Start(const char* rootName);
    // A one-line element holding the text.
    void WriteValue(const char* name, const vekString& text);
};

// Factory of the saved-data writer: a new saver for a file name with the suffix "xml" in
// any case, else null. The caller owns the result.
vekDataSaver* CreateXMLDataSaver(const char* fileName, const char* rootName);
