/*
 * Reads a file whole and keeps it Base64-encoded, so that a mail can carry it as text without
 * reading the disk again.
 */
#include "vekSMTPAttachment.h"

#include "vekBase64.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileUtils.h"

vekSMTPAttachment::vekSMTPAttachment() = default;

vekSMTPAttachment::~vekSMTPAttachment() = default;

bool vekSMTPAttachment::Load(const vekString& fileName)
{
    const char* error = nullptr;
    if (!FileExists(fileName.GetString())) {
        error = "Attachment file has not been found";
    } else {
        vekFile file(fileName.GetString(), 'r');
        if (!file.IsOpen()) {
            error = "Failed to open file";
        } else {
            vekString bytes;
            // An empty file gives nothing to encode: m_content stays as it was and no error is
            // set.
            if (file.ReadAll(bytes) > 0)
                m_content = vekBase64::Encode(bytes);
        }
        m_fileName = vekFileName(fileName);
    }
    if (error != nullptr) {
        vekErrorMGR::Add(error);
        return false;
    }
    return true;
}
