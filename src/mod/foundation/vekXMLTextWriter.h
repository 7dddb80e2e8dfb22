#pragma once
// Writes an XML document as text straight to a stream, element by element: no tree is built,
// so a document of any size costs its bytes and a buffer of fixed size, not memory that
// grows with it. Markup the text holds (& < > and, in attributes, " and line ends) is written
// as references, so every text reads back as written; a text that XML cannot hold (control
// characters, bytes that are not UTF-8) or a number that is not finite is refused: nothing
// is written for it and the writer turns bad, saying why. The document is UTF-8 and starts
// with the XML declaration; elements follow each other without indentation, with a line end
// wherever the caller asks for one.

#include <iosfwd>
#include <string>
#include <vector>

class vekXMLTextWriter
{
public:
    // Writes the declaration. The stream is not owned and must outlive the writer; without
    // one nothing is written, the document is only checked.
    explicit vekXMLTextWriter(std::ostream* stream);
    vekXMLTextWriter(const vekXMLTextWriter&) = delete;
    vekXMLTextWriter& operator=(const vekXMLTextWriter&) = delete;
    // Flushes what is buffered (Finish).
    ~vekXMLTextWriter();

    // Opens an element; attributes may follow until its content starts. The name is not
    // copied: it must live until the element is ended (names are literals).
    void Start(const char* name);
    void Attribute(const char* name, const char* value);
    void Attribute(const char* name, int value);
    // Ends the element opened last.
    void End();
    // An element of that name holding the text.
    void Leaf(const char* name, const char* text);
    // An element of that name holding the number as NumberText writes it.
    void Number(const char* name, double value, int decimals);
    // A line end between elements.
    void LineEnd();
    // Ends every open element and hands what is buffered to the stream. False when the
    // writer is bad or the stream failed.
    bool Finish();

    // False once something was refused or the stream failed; then Problem says what.
    bool IsGood() const { return m_problem.empty(); }
    const std::string& GetProblem() const { return m_problem; }

    // The number rounded to that many decimals in fixed-point notation without the zeros
    // that end its fraction (and without the point when none is left); a number that
    // rounds to zero is "0", never "-0". Empty for a value that is not finite.
    static std::string NumberText(double value, int decimals);

private:
    std::ostream* m_stream;
    std::string m_buffer;
    std::vector<const char*> m_open;
    bool m_startTagOpen = false;
    std::string m_problem;

    // Closes the start tag of the element opened last, when it is still open.
    void CloseStartTag();
    // Appends the text with markup escaped; false (nothing appended) for text XML cannot
    // hold. A carriage return is always escaped (a reader would make it a line feed), line
    // feeds and tabs only in attributes (where a reader would make them blanks).
    bool AppendEscaped(const char* text, bool attribute);
    void Fail(const std::string& problem);
    void FlushWhenFull();
    // Hands the buffer to the stream and empties it.
    void Flush();
};
