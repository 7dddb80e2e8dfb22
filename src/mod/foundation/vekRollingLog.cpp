/*
 * Writes time-stamped lines to a log file that is replaced when it grows too old or its name
 * settings change, and deletes surplus older files. Start just sets a flag; the file is opened by
 * the first Printf after it. Printf calls RollOver under m_lock, which closes an outdated file,
 * purges the folder and opens the next file. SetProductNumber, SetCustomer and SetFolder mark the
 * name as changed, and the next message acts on it.
 */
#include "vekRollingLog.h"

#include "vekConfig.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"

#include "plFileSystem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace
{

// What follows "[customer_]product_" in the name of a log file: the product number and the
// opening time.
bool IsLogTail(const char* tail)
{
    // Compiled once and kept. 4.2B_123.log matches; extra_4_123.log does not, because its first
    // part has letters other than A and B.
    static vekPattern pattern("^[0-9ABab.]+_[0-9]+\\.log$");
    return pattern.Match(tail);
}

// The message formatted; empty when the format is rejected.
vekString FormatMessage(const char* format, va_list arguments)
{
    char small[512];
    va_list copy;
    // The first vsnprintf uses up the list it is given, and a long message needs the arguments a
    // second time.
    va_copy(copy, arguments);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return vekString();
    // The count leaves out the terminator: 511 characters still fit, while 512 go to a heap buffer
    // of 513.
    if (n < static_cast<int>(sizeof small))
        return vekString(small, n);
    std::vector<char> large(static_cast<size_t>(n) + 1);
    std::vsnprintf(large.data(), large.size(), format, arguments);
    return vekString(large.data(), n);
}

} // namespace

vekRollingLog& vekRollingLog::GetInstance()
{
    // Built on the first call; its destructor runs at program exit and closes the file through
    // End.
    static vekRollingLog log;
    return log;
}

vekRollingLog::vekRollingLog()
    : m_productName("UNKNOWN"), m_folder(GetUserStateDirectory()), m_fileTimer(0)
{
    // Never the shared temporary folder, where others could plant a link or a FIFO under the
    // log's name: the user's own private folder there, else a new private one.
    if (m_folder.IsEmpty())
        m_folder = platform::FileSystem::GetOwnTempFolder().c_str();
    if (m_folder.IsEmpty())
        m_folder = platform::FileSystem::MakeUniqueFolder(platform::FileSystem::GetTempFolder(), "orvane-log-").c_str();
    m_open = true;
}

vekRollingLog::~vekRollingLog()
{
    End();
}

void vekRollingLog::ReadSettings(bool suppressStart)
{
    vekConfig config;
    if (!config.IsValid())
        return;
    config.SetSection("Logging");
    const vekString customer = config.ReadString("Customer", "");
    if (!customer.IsEmpty())
        SetCustomer(customer);
    const vekString folder = config.ReadString("Path", "");
    if (!folder.IsEmpty())
        SetFolder(folder);
    // The current setting serves as the default, so a missing entry changes nothing; the setters
    // ignore values out of range.
    SetFilesToKeep(config.ReadInt("FilesToKeep", m_filesToKeep));
    SetRolloverTime(config.ReadInt("RolloverTime", m_rolloverTime));
    if (config.ReadBool("Enable", m_enabled) && !suppressStart)
        Start();
}

void vekRollingLog::SetProductName(const char* name)
{
    m_productName = name;
}

void vekRollingLog::SetProductNumber(const char* number)
{
    if (!number || *number == 0)
        return;
    m_productNumber = number;
    m_nameChanged = true;
}

void vekRollingLog::SetCustomer(const char* customer)
{
    if (!customer || *customer == 0)
        return;
    m_customer = customer;
    m_nameChanged = true;
}

void vekRollingLog::SetFolder(const char* folder)
{
    if (!folder || *folder == 0 || !DirectoryExists(folder))
        return;
    m_folder = folder;
    m_nameChanged = true;
}

void vekRollingLog::SetFilesToKeep(int32_t count)
{
    if (count >= 0)
        m_filesToKeep = count;
}

void vekRollingLog::SetRolloverTime(int32_t seconds)
{
    if (seconds > 0)
        m_rolloverTime = seconds;
}

vekString vekRollingLog::GetFileName() const
{
    return m_file ? m_file->GetFileName() : vekString();
}

void vekRollingLog::Printf(const char* format, ...)
{
    if (!m_logging || !format || *format == 0)
        return;
    va_list arguments;
    va_start(arguments, format);
    // Formatted before the lock is taken, so threads do not wait for each other's formatting.
    const vekString message = FormatMessage(format, arguments);
    va_end(arguments);

    std::lock_guard<std::mutex> guard(m_lock);
    RollOver();
    // The file could not be opened. This message is dropped, and the next one tries again.
    if (!m_file)
        return;
    vekString line = GetTimeStamp(false);
    line.AppendChar(' ');
    line += message;
    // The format was checked to be non-empty above, so the index is valid.
    if (format[std::strlen(format) - 1] != '\n')
        line += "\r\n";
    m_file->WriteString(line, true);
}

void vekRollingLog::Print(const char* text)
{
    // Passing the text as an argument keeps percent signs in it from being read as conversions.
    if (text && *text)
        Printf("%s", text);
}

void vekRollingLog::Print(const vekString& text)
{
    Print(text.GetString());
}

void vekRollingLog::Start()
{
    m_logging = true;
}

void vekRollingLog::End()
{
    m_logging = false;
    // Waits for a write in progress before the file is deleted under it.
    std::lock_guard<std::mutex> guard(m_lock);
    CloseFile();
}

// Needs m_lock held, since it replaces m_file. On failure m_file stays null.
void vekRollingLog::RollOver()
{
    if (m_file && (m_nameChanged || m_fileTimer.GetElapsed() > m_rolloverTime))
        CloseFile();
    if (m_file)
        return;
    // Purging comes before opening, so the new file is not counted: with 5 to keep, up to 6 can be
    // present afterwards.
    PurgeOldFiles();
    vekString name;
    // Customer shop, product till and number 4.2 give shop_till_4.2_ and the time. PurgeOldFiles
    // recognises files by this layout, so the two must change together.
    name.Format("%s/%s%s%s_%s_%s.log", m_folder.GetString(), m_customer.GetString(),
                m_customer.IsEmpty() ? "" : "_", m_productName.GetString(), m_productNumber.GetString(),
                GetCompactDateTime(3).GetString());
    NormalisePath(name);
    m_nameChanged = false;
    // Never through a link another user planted under the name.
    vekFile* file = new vekFile(name, 'p');
    if (!file->IsOpen())
    {
        delete file;
        return;
    }
    m_file = file;
    m_fileTimer.Reset();
}

void vekRollingLog::PurgeOldFiles()
{
    vekStringArray names;
    if (!DirectoryExists(m_folder) || !ListDirectory(m_folder, names, false, "*_*_*.log"))
        return;
    // Only this log's own files: its customer and product, then a product number and a time.
    vekString prefix = m_customer;
    if (!prefix.IsEmpty())
        prefix.AppendChar('_');
    prefix += m_productName;
    prefix.AppendChar('_');
    vekStringArray files;
    for (int i = 0; i < names.GetCount(); ++i)
    {
        const vekString name = names.GetString(i);
        // The tail test spares products whose names merely begin alike: for till, the file
        // till_extra_4_123.log leaves extra_4_123.log, which is no log tail.
        if (name.Length() <= prefix.Length() || strncasecmp(name, prefix, static_cast<size_t>(prefix.Length())) != 0 ||
            !IsLogTail(name.GetString() + prefix.Length()))
            continue;
        vekString path = m_folder;
        path.AppendChar('/');
        path += name;
        NormalisePath(path);
        // Links and other users' files are left alone, whatever their names.
        if (platform::FileSystem::IsOwnFile(path.GetString()))
            files.Add(path);
    }
    files.Sort();
    // Removes from the front of the sorted paths: with 8 files and 5 to keep, indexes 0 to 2 go.
    // With fewer files than the limit the bound is negative and nothing is removed. The product
    // number precedes the time in the path, so it weighs first in the order.
    for (int i = 0; i < files.GetCount() - m_filesToKeep; ++i)
        RemoveFile(files.GetString(i));
}

void vekRollingLog::CloseFile()
{
    delete m_file;
    // RollOver takes null as the sign that a new file is needed.
    m_file = nullptr;
}
