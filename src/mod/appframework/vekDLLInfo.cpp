/*
 * Gathers the facts of one file as text and compares two such records. Load asks two independent
 * sources, first the version data and then the file system, so a record can be filled from one
 * while the other fails. The constructor leaves all its work to Load, and the comparison works on
 * the stored text alone.
 */
#include "vekDLLInfo.h"

#include "vekFileVersionInfo.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

bool Equivalent(const vekString& a, const vekString& b)
{
    return a.Compare(b.GetString(), true);
}

} // namespace

vekDLLInfo::vekDLLInfo(const vekString& path)
{
    Load(path);
}

void vekDLLInfo::Load(const vekString& path)
{
    vekFileVersionInfo version(path, 0);
    if (version.IsValid()) {
        m_fileName = path;
        m_description = version.GetFileDescription();
        m_version = version.GetFileVersion();
        m_productName = version.GetProductName();
        m_productVersion = version.GetProductVersion();
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(path.GetString());
    const uintmax_t size = fs::file_size(file, error);
    fs::file_time_type written;
    if (!error)
        written = fs::last_write_time(file, error);
    // Either failed query ends here, so a size already read is dropped when only the time is
    // unavailable.
    if (error) {
        m_fileModDate = vekString("?");
        m_fileSize = vekString("?");
        return;
    }
    // The file clock may count from another epoch than time_t, so the time is moved to the system
    // clock first.
    const auto system = std::chrono::file_clock::to_sys(written);
    // Floor rounds towards the past even before 1970: -0.5 s becomes -1, where a plain cast gives
    // 0.
    const time_t modified = static_cast<time_t>(
        std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count());
    struct tm local;
    if (localtime_r(&modified, &local) != nullptr && local.tm_mon >= 0 && local.tm_mon < 12) {
        // tm_mon counts from 0 and tm_year from 1900: 2, 5 and 124 give "March 05, 2024".
        m_fileModDate.Format("%s %02d, %04d %02d:%02d:%02d", MONTHS[local.tm_mon], local.tm_mday, local.tm_year + 1900,
                             local.tm_hour, local.tm_min, local.tm_sec);
    } else {
        m_fileModDate = vekString();
    }
    m_fileSize.Format("%llu", static_cast<unsigned long long>(size));
}

bool vekDLLInfo::operator==(const vekDLLInfo& other) const
{
    return Equivalent(m_description, other.m_description) && Equivalent(m_fileModDate, other.m_fileModDate)
        && Equivalent(m_fileName, other.m_fileName) && Equivalent(m_fileSize, other.m_fileSize)
        && Equivalent(m_version, other.m_version) && Equivalent(m_productName, other.m_productName)
        && Equivalent(m_productVersion, other.m_productVersion);
}
