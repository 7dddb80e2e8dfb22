/*
 * Sends the path out in a callback record and reads the listeners' verdict from it.
 */
#include "OrvaneDoc.h"

#include "vekCallbackInfo.h"

bool OrvaneDoc::OnOpenDocument(const vekString& path)
{
    vekCallbackInfo info(CODE_FILE_OPENED, nullptr);
    info.SetText(path);
    Notify(info);
    return !info.GetText().IsEmpty();
}
