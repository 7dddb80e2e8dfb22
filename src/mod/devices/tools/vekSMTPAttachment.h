#pragma once
// One file to be sent with an e-mail, read whole and kept Base64-encoded (no line breaks).

#include "vekFileName.h"
#include "vekString.h"

class vekSMTPAttachment
{
public:
    vekSMTPAttachment();
    virtual ~vekSMTPAttachment();

    // Reads the file. A missing file records "Attachment file has not been found" with the
    // error manager and keeps name and content empty; a file that cannot be opened records
    // "Failed to open file" and keeps the name. Both answer false. An empty file answers true
    // with an empty content.
    bool Load(const vekString& fileName);
    // The same as Load.
    bool Attach(const vekString& fileName) { return Load(fileName); }

    vekString GetFileName() const { return m_fileName.GetFullName(); }
    vekString GetContent() const { return m_content; }
    vekString GetEncoded() const { return m_content; }

private:
    vekFileName m_fileName;
    vekString m_content;
};
