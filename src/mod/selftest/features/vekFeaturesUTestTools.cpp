/*
 * Installs a conversion error handler that stores the number of reports and the latest file, line
 * and message, and puts the earlier handler back when the recorder ends. The stored values and the
 * earlier handler are shared by all recorders, so only one may live at a time; a new one clears
 * the values.
 */
#include "vekFeaturesUTestTools.h"

#include "vekCastError.h"

namespace vekFeaturesUTestTools {

namespace {

int s_count = 0;
int s_line = 0;
vekString& LastFile()
{
    // A local static is built on first use, so it does not depend on the order in which other
    // static objects are initialised.
    static vekString file;
    return file;
}
vekString& LastMessage()
{
    static vekString message;
    return message;
}
vekCastErrorHandler s_previous = nullptr;

int Record(const char* file, int line, const char* message)
{
    ++s_count;
    s_line = line;
    LastFile() = file;
    LastMessage() = message;
    return 0;
}

} // namespace

CastReportRecorder::CastReportRecorder()
{
    s_count = 0;
    s_line = 0;
    LastFile() = "";
    LastMessage() = "";
    s_previous = SetCastErrorHandler(Record);
}

CastReportRecorder::~CastReportRecorder()
{
    SetCastErrorHandler(s_previous);
}

int CastReportRecorder::GetCount() const
{
    return s_count;
}

const vekString& CastReportRecorder::GetLastFile() const
{
    return LastFile();
}

const vekString& CastReportRecorder::GetLastMessage() const
{
    return LastMessage();
}

int CastReportRecorder::GetLastLine() const
{
    return s_line;
}

} // namespace vekFeaturesUTestTools
