#include "vekXMLDoc.h"

#include "vekErrorHandler.h"
#include "vekErrorInfoCO.h"
#include "vekFileUtils.h"
#include "vekParameterList.h"
#include "vekString.h"
#include "vekUtils.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"
#include "vekXMLParamList.h"
#include "vekXMLStop.h"
#include "vekXMLStream.h"
#include "vekXSLTLibrary.h"

#include "plReadOnlyFile.h"
#include "plReplacingFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <ostream>
#include <string>

namespace
{
void ReportFileProblem(const char* format, const char* fileName)
{
    const vekString text = Translate(format);
    vekXMLErrorRep::ReportGeneric(nullptr, text.GetString(), fileName ? fileName : "");
}

int ParseOptions(bool ignoreBlanks)
{
    int options = vekXMLLibrary::GetSafeParseOptions();
    if (ignoreBlanks)
        options |= XML_PARSE_NOBLANKS;
    return options;
}

// Reads the next bytes of a document for the parser: -1 (a failed read) once the thread's
// stop, if it has one, was called, so a large document is let go within a read.
int ReadStoppably(void* context, char* buffer, int size)
{
    if (vekXMLStop::IsThisThreadStopped())
        return -1;
    const long count =
        static_cast<const platform::ReadOnlyFile*>(context)->Read(buffer, static_cast<unsigned long>(size));
    return count < 0 ? -1 : static_cast<int>(count);
}

// Writes the next bytes of a document being saved into the new file: -1 (a failed write) once
// the thread's stop, if it has one, was called, so a large document is let go within a write.
int WriteStoppably(void* context, const char* buffer, int size)
{
    if (vekXMLStop::IsThisThreadStopped())
        return -1;
    std::ostream& stream = static_cast<platform::ReplacingFile*>(context)->GetStream();
    stream.write(buffer, size);
    return stream.good() ? size : -1;
}
} // namespace

vekXMLDoc::vekXMLDoc()
{
    vekXMLLibrary::InstallHandlers();
}

vekXMLDoc::vekXMLDoc(const char* rootName)
{
    vekXMLLibrary::InstallHandlers();
    m_document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    vekXMLElement root(rootName, m_document);
    if (root.GetNode() == nullptr)
        return;
    xmlDocSetRootElement(m_document, root.GetNode());
    m_rootElement = new vekXMLElement(root);
}

vekXMLDoc::~vekXMLDoc()
{
    Release();
}

bool vekXMLDoc::Load(const char* fileName, const char* encoding, bool ignoreBlanks)
{
    const std::string path = vekXMLLibrary::ResolveFileName(fileName != nullptr ? fileName : "");
    // Opened once and parsed from that descriptor: a link, FIFO or device under the name is
    // refused at once, and nothing can be swapped in between a check and the read.
    const platform::ReadOnlyFile file(path);
    return Load(file, fileName, encoding, ignoreBlanks);
}

bool vekXMLDoc::Load(const platform::ReadOnlyFile& file, const char* fileName, const char* encoding, bool ignoreBlanks)
{
    Release();
    if (file.IsMissing())
    {
        ReportFileProblem("Failed to locate file: %s\r\n", fileName);
        return false;
    }
    if (!file.IsOpen())
    {
        ReportFileProblem("Not a regular file: %s\r\n", fileName);
        return false;
    }
    if (!Adopt(xmlReadIO(ReadStoppably, nullptr, const_cast<platform::ReadOnlyFile*>(&file),
                         fileName != nullptr ? fileName : "", encoding, ParseOptions(ignoreBlanks))))
    {
        ReportFileProblem("File Invalid: %s\r\n", fileName);
        return false;
    }
    return true;
}

bool vekXMLDoc::Save(const char* fileName, bool makeWritable)
{
    if (m_document == nullptr || fileName == nullptr || *fileName == 0)
        return false;
    if (makeWritable && FileExists(fileName))
        SetFileAccess(fileName, 2);
    const std::string path = vekXMLLibrary::ResolveFileName(fileName);
    if (vekXMLLibrary::IsReadOnlyFile(path))
        return false;
    // Written whole to a new file of ours and renamed over the name: a file another user
    // planted under the name, or a link there, is replaced, never written into or followed.
    platform::ReplacingFile file(path);
    xmlOutputBufferPtr output =
        file.IsOpen() ? xmlOutputBufferCreateIO(WriteStoppably, nullptr, &file, nullptr) : nullptr;
    // The library closes the buffer, which flushes it into the new file's stream; a save
    // stopped midway is no file, and what stood under the name stays.
    if (output == nullptr || xmlSaveFormatFileTo(output, m_document, "UTF-8", 1) == -1 || !file.Commit(0666))
    {
        ReportFileProblem("Failed to write file: %s\r\n", fileName);
        return false;
    }
    return true;
}

bool vekXMLDoc::Validate(const char* schemaFileName)
{
    vekXMLDoc schema;
    if (!schema.Load(schemaFileName, nullptr, false))
        return false;
    return ValidateWithSchema(schema);
}

bool vekXMLDoc::ValidateWithSchema(const vekXMLDoc& schema)
{
    if (m_document == nullptr || schema.m_document == nullptr)
        return false;
    int result = -1;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(schema.m_document);
    if (parser != nullptr)
    {
        xmlSchemaPtr compiled = xmlSchemaParse(parser);
        if (compiled != nullptr)
        {
            xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(compiled);
            if (validator != nullptr)
            {
                result = xmlSchemaValidateDoc(validator, m_document);
                xmlSchemaFreeValidCtxt(validator);
            }
            xmlSchemaFree(compiled);
        }
        xmlSchemaFreeParserCtxt(parser);
    }
    // The schema types are the process's, shared by every thread's validation: they stay
    // until the parser stops (vekXMLLibrary), never freed here under another's feet.
    return result == 0;
}

bool vekXMLDoc::LoadFromStream(std::istream& stream, bool ignoreBlanks)
{
    Release();
    vekXMLStream adapter(stream);
    return Adopt(xmlReadIO(vekXMLStream::Read, vekXMLStream::CloseInput, &adapter, "tmp", nullptr,
                           ParseOptions(ignoreBlanks)));
}

bool vekXMLDoc::SaveToStream(std::ostream& stream)
{
    if (m_document == nullptr)
        return false;
    vekXMLStream adapter(stream);
    if (adapter.GetOutputBuffer() == nullptr)
        return false;
    // The library closes the buffer, which ends the output with a line feed and flushes.
    return xmlSaveFormatFileTo(adapter.GetOutputBuffer(), m_document, "UTF-8", 1) != -1;
}

template <class Write>
bool vekXMLDoc::RunTransform(const char* stylesheetFile, const vekParameterList* parameters, Write write)
{
    vekErrorHandler* reporter = vekXMLErrorRep::GetReporter();
    if (reporter == nullptr)
        return false;
    const vekXSLTLibrary* xslt = vekXMLLibrary::StartStylesheets();
    if (xslt == nullptr)
        return false;
    xsltStylesheetPtr style = CompileStylesheet(*xslt, stylesheetFile);
    if (style == nullptr)
        return false;
    const int before = reporter->GetErrors().GetCount();
    const vekParameterList none;
    xmlDocPtr result = ApplyStylesheet(style, parameters ? *parameters : none);
    bool done = false;
    if (result != nullptr)
    {
        done = write(*xslt, result, style);
        xmlFreeDoc(result);
    }
    xslt->FreeStylesheet(style);
    return done && reporter->GetErrors().GetCount() == before;
}

bool vekXMLDoc::TransformToFile(const char* stylesheetFile, const char* outputFile, const vekParameterList* parameters)
{
    if (outputFile == nullptr || *outputFile == 0)
        return false;
    return RunTransform(stylesheetFile, parameters, [outputFile](const vekXSLTLibrary& xslt, xmlDocPtr result, xsltStylesheetPtr style) {
        // As Save writes: a new file of ours renamed over the name once whole.
        const std::string path = vekXMLLibrary::ResolveFileName(outputFile);
        if (vekXMLLibrary::IsReadOnlyFile(path))
            return false;
        platform::ReplacingFile file(path);
        return file.IsOpen() && xslt.SaveResultToFd(file.GetDescriptor(), result, style) != -1 && file.Commit(0666);
    });
}

bool vekXMLDoc::TransformToString(const char* stylesheetFile, vekString& out, const vekParameterList* parameters)
{
    vekString text;
    const bool done = RunTransform(stylesheetFile, parameters, [&text](const vekXSLTLibrary& xslt, xmlDocPtr result, xsltStylesheetPtr style) {
        xmlChar* bytes = nullptr;
        int length = 0;
        // An empty result gives no text: an empty output, not a failure.
        const bool saved = xslt.SaveResultToString(&bytes, &length, result, style) == 0;
        if (bytes != nullptr)
        {
            if (length > 0)
                text.Assign(reinterpret_cast<const char*>(bytes), length);
            xmlFree(bytes);
        }
        return saved;
    });
    if (done)
        out = text;
    return done;
}

bool vekXMLDoc::TransformToStream(const char* stylesheetFile, std::ostream& stream, const vekParameterList* parameters)
{
    vekString text;
    if (!TransformToString(stylesheetFile, text, parameters))
        return false;
    if (!text.IsEmpty())
    {
        stream.write(text.GetString(), text.Length());
        stream.put('\n');
        stream.flush();
    }
    return stream.good();
}

_xmlDoc* vekXMLDoc::ApplyStylesheet(_xsltStylesheet* style, const vekParameterList& parameters)
{
    if (style == nullptr || m_document == nullptr)
        return nullptr;
    const vekXSLTLibrary* xslt = vekXMLLibrary::StartStylesheets();
    if (xslt == nullptr)
        return nullptr;
    vekXMLParamList list(parameters);
    // A context of our own: libxslt runs markedly faster with it than with the one
    // xsltApplyStylesheet makes.
    xsltTransformContextPtr context = xslt->NewTransformContext(style, m_document);
    if (context == nullptr)
        return nullptr;
    // The thread's stop, if it has one, ends the transform early: then there is no result.
    vekXMLStop* stop = vekXMLStop::OfThisThread();
    xmlDocPtr result = nullptr;
    if (stop == nullptr || stop->BeginTransform(context))
    {
        result = xslt->ApplyStylesheetUser(style, m_document, list.GetParameters(), nullptr, nullptr, context);
        if (stop != nullptr)
            stop->EndTransform();
    }
    xslt->FreeTransformContext(context);
    return result;
}

void vekXMLDoc::Release()
{
    delete m_rootElement;
    m_rootElement = nullptr;
    if (m_document != nullptr)
        xmlFreeDoc(m_document);
    m_document = nullptr;
}

bool vekXMLDoc::Adopt(_xmlDoc* document)
{
    m_document = document;
    if (document == nullptr)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (root != nullptr)
    {
        m_rootElement = new vekXMLElement();
        m_rootElement->Bind(root);
    }
    return true;
}

_xsltStylesheet* vekXMLDoc::CompileStylesheet(const vekXSLTLibrary& xslt, const char* stylesheetFile)
{
    if (stylesheetFile == nullptr || *stylesheetFile == 0)
        return nullptr;
    const std::string path = vekXMLLibrary::ResolveFileName(stylesheetFile);
    return xslt.ParseStylesheetFile(reinterpret_cast<const xmlChar*>(path.c_str()));
}

vekString vekXMLDoc::EscapeText(const vekString& text)
{
    vekString out;
    for (const char* p = text.GetString(); *p != 0; ++p)
    {
        switch (*p)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;"; // HTML 4 has no &apos;
            break;
        default:
            out.AppendChar(*p);
            break;
        }
    }
    return out;
}
