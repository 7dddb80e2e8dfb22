#include "vekZip.h"

#include "vekErrorMGR.h"
#include "vekFileFinder.h"

#include "plFileSystem.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr size_t BUFFER_SIZE = 1 << 18;
// Made by Unix, version 2.0: unpackers restore the permissions kept in the high half of
// the external attributes.
constexpr uLong MADE_BY_UNIX = (3 << 8) | 20;
// General-purpose flag: the name is UTF-8.
constexpr int FLAG_UTF8 = 1 << 11;

struct Entry
{
    fs::path disk;      // the file or folder read
    std::string stored; // its name in the archive; a folder's ends in "/"
};

std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// An existing entry found by its name ignoring case, as the file layer finds names.
fs::path Resolved(const fs::path& path)
{
    return platform::FileSystem::ResolveIgnoringCase(path.string());
}

// Components of a stored name, without empty, "." and ".." components (an archive never
// names anything above the folder it is unpacked in).
std::string CleanStoredName(const std::string& name)
{
    std::string result;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") {
            if (!result.empty())
                result += '/';
            result += part;
        }
        start = end + 1;
    }
    return result;
}

// Why the item of that stored name may not be unpacked below the target; null when it may.
// It must name something inside the target other than the target itself, and no folder on
// its way there may be a link (one could lead anywhere).
const char* UnsafeReason(const fs::path& target, const std::string& name)
{
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return "would be written outside the folder";
    for (const fs::path& part : fs::path(name))
        if (part == "..")
            return "would be written outside the folder";
    const std::string clean = CleanStoredName(name);
    if (clean.empty())
        return "names the folder itself";
    fs::path path = target;
    std::error_code error;
    for (const fs::path& part : fs::path(clean)) {
        path /= part;
        const fs::file_status status = fs::symlink_status(path, error);
        if (fs::is_symlink(status))
            return "would be written through a link";
        if (!fs::exists(status))
            break;
    }
    return nullptr;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        unsigned value = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

void FillDate(const fs::path& path, zip_fileinfo& info)
{
    std::time_t when = std::time(nullptr);
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (!error)
        when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&when, &local);
    info.tmz_date.tm_sec = local.tm_sec;
    info.tmz_date.tm_min = local.tm_min;
    info.tmz_date.tm_hour = local.tm_hour;
    info.tmz_date.tm_mday = local.tm_mday;
    info.tmz_date.tm_mon = local.tm_mon;
    info.tmz_date.tm_year = local.tm_year + 1900;
    const fs::perms perms = fs::status(path, error).permissions();
    const uLong kind = fs::is_directory(path, error) ? 0040000 : 0100000;
    info.external_fa = ((kind | (static_cast<uLong>(perms) & 07777)) << 16) | (kind == 0040000 ? 0x10 : 0);
}

// A raw deflate stream used for one item after another.
class Deflater
{
public:
    explicit Deflater(int level)
    {
        m_valid = deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (m_valid)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool IsValid() const { return m_valid; }
    void Reset() { deflateReset(&m_stream); }
    // Compresses the bytes (the item's last with end) and hands every packed piece to write.
    template <typename Write>
    bool Pack(const char* bytes, size_t n, bool end, std::vector<char>& packed, Write write)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        m_stream.avail_in = static_cast<uInt>(n);
        int result = Z_OK;
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(packed.data());
            m_stream.avail_out = static_cast<uInt>(packed.size());
            result = deflate(&m_stream, end ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR)
                return false;
            const size_t length = packed.size() - m_stream.avail_out;
            if (length > 0 && !write(packed.data(), length))
                return false;
        } while (m_stream.avail_out == 0 || (end && result != Z_STREAM_END));
        return true;
    }

private:
    z_stream m_stream{};
    bool m_valid = false;
};

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The extra field's blocks without the 64-bit sizes block (id 1).
std::string WithoutZip64(const char* extra, uLong size)
{
    std::string kept;
    for (uLong at = 0; at + 4 <= size;) {
        const unsigned id = static_cast<unsigned char>(extra[at]) | static_cast<unsigned char>(extra[at + 1]) << 8;
        const uLong length = static_cast<unsigned char>(extra[at + 2]) | static_cast<unsigned char>(extra[at + 3]) << 8;
        if (at + 4 + length > size)
            break;
        if (id != 1)
            kept.append(extra + at, 4 + length);
        at += 4 + length;
    }
    return kept;
}

// Everything below the folder, names beginning with "." too: a folder archived whole unpacks
// to the folder it was (the folder walks' own rule of leaving such names out is theirs).
void AddFolder(const fs::path& folder, const std::string& stored, std::vector<Entry>& entries)
{
    entries.push_back({folder, stored + "/"});
    std::vector<fs::directory_entry> children;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        children.push_back(*it);
    std::sort(children.begin(), children.end());
    for (const fs::directory_entry& child : children) {
        const std::string name = stored + "/" + child.path().filename().string();
        if (child.is_directory(error))
            AddFolder(child.path(), name, entries);
        else
            entries.push_back({child.path(), name});
    }
}

struct ZipWriterCloser
{
    void operator()(void* file) const { zipClose(file, nullptr); }
};
// An archive being written; closed (unfinished) when dropped without an explicit close.
using ZipWriter = std::unique_ptr<void, ZipWriterCloser>;

struct ZipReaderCloser
{
    void operator()(void* file) const { unzClose(file); }
};
// An archive being read.
using ZipReader = std::unique_ptr<void, ZipReaderCloser>;

// The files and folders the names give, each with its stored name (relative to the root when
// it lies below it); false with the name when one does not exist.
bool CollectEntries(const vekStringArray& names, const fs::path& root, std::vector<Entry>& entries,
                    std::string& missing)
{
    std::error_code error;
    for (int i = 0; i < names.GetCount(); ++i) {
        const std::string name = Slashes(names.GetString(i).GetString());
        fs::path disk = name;
        if (disk.is_relative() && !root.empty())
            disk = root / disk;
        disk = Resolved(fs::absolute(disk, error).lexically_normal());
        std::string stored;
        const fs::path relative = root.empty() ? fs::path() : disk.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..")
            stored = CleanStoredName(relative.generic_string());
        else
            stored = CleanStoredName(name);
        if (!fs::exists(disk, error))
        {
            missing = name;
            return false;
        }
        if (fs::is_directory(disk, error)) {
            if (stored.empty())
                stored = disk.filename().string();
            AddFolder(disk, stored, entries);
        } else {
            entries.push_back({disk, stored});
        }
    }
    return true;
}

// Copies the items of the existing archive that are not replaced, as they are stored; false
// with the reason when it cannot be read whole.
bool CopyKeptItems(zipFile out, const fs::path& archive, const std::set<std::string>& replaced,
                   std::vector<char>& buffer, vekString& why)
{
    ZipReader old(unzOpen64(archive.c_str()));
    if (!old)
    {
        why = vekString("The existing archive cannot be read: ") + archive.c_str();
        return false;
    }
    bool ok = true;
    for (int found = unzGoToFirstFile(old.get()); ok && found == UNZ_OK; found = unzGoToNextFile(old.get()))
    {
        unz_file_info64 info;
        char name[65536];
        char extra[65536];
        if (unzGetCurrentFileInfo64(old.get(), &info, name, sizeof(name), extra, sizeof(extra), nullptr, 0) != UNZ_OK)
            return false;
        if (replaced.count(name) != 0)
            continue;
        int method = 0;
        int level = 0;
        // The item is written again with its sizes in its header: no data descriptor, and
        // no 64-bit extra field of its own (the writer adds one where needed).
        const std::string kept = WithoutZip64(extra, info.size_file_extra);
        zip_fileinfo copy{};
        copy.dosDate = info.dosDate;
        copy.internal_fa = info.internal_fa;
        copy.external_fa = info.external_fa;
        ok = unzOpenCurrentFile2(old.get(), &method, &level, 1) == UNZ_OK &&
             zipOpenNewFileInZip4_64(out, name, &copy, kept.data(), static_cast<uInt>(kept.size()), nullptr, 0, nullptr,
                                     method, level, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                     info.version, info.flag & ~8uL, info.uncompressed_size >= 0xffffffffu) == ZIP_OK;
        for (int n = 0; ok && (n = unzReadCurrentFile(old.get(), buffer.data(), BUFFER_SIZE)) != 0;)
            ok = n > 0 && zipWriteInFileInZip(out, buffer.data(), n) == ZIP_OK;
        unzCloseCurrentFile(old.get());
        ok = zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) == ZIP_OK && ok;
        if (!ok)
            why = vekString("The existing archive is damaged at ") + name;
    }
    return ok;
}

// Writes the entries as new items at the level (0 stores them); false with the reason at the
// first that fails.
bool AddItems(zipFile out, const std::vector<Entry>& entries, int level, std::vector<char>& buffer, vekString& why)
{
    std::error_code error;
    // One deflate state serves every item (reset between them): setting one up per item
    // costs more than compressing a small file.
    Deflater deflater(level);
    std::vector<char> packed(BUFFER_SIZE + BUFFER_SIZE / 8 + 64);
    for (const Entry& entry : entries)
    {
        const bool folder = entry.stored.back() == '/';
        zip_fileinfo info{};
        FillDate(entry.disk, info);
        File in;
        uintmax_t size = 0;
        if (!folder) {
            in.reset(std::fopen(entry.disk.c_str(), "rb"));
            size = fs::file_size(entry.disk, error);
            if (!in || error)
            {
                why = vekString("Cannot read ") + entry.disk.c_str();
                return false;
            }
        }
        // Flagged as UTF-8 only when it is: other bytes (a name made under another encoding)
        // are stored as they are, unflagged, for readers that decode flagged names.
        const int flag = !IsAscii(entry.stored) && IsUtf8(entry.stored) ? FLAG_UTF8 : 0;
        const bool deflated = !folder && level != 0 && deflater.IsValid();
        bool ok =
            zipOpenNewFileInZip4_64(out, entry.stored.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    deflated ? Z_DEFLATED : 0, level, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, MADE_BY_UNIX, flag, size >= 0xffffffffu) == ZIP_OK;
        uLong crc = crc32(0, nullptr, 0);
        uint64_t total = 0;
        if (deflated)
            deflater.Reset();
        for (bool end = !in; ok && !end;) {
            const size_t n = std::fread(buffer.data(), 1, BUFFER_SIZE, in.get());
            end = n < BUFFER_SIZE;
            if (std::ferror(in.get())) {
                ok = false;
                break;
            }
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
            total += n;
            if (!deflated) {
                ok = n == 0 || zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(n)) == ZIP_OK;
                continue;
            }
            ok = deflater.Pack(buffer.data(), n, end, packed, [&](const char* bytes, size_t length) {
                return zipWriteInFileInZip(out, bytes, static_cast<unsigned>(length)) == ZIP_OK;
            });
        }
        ok = zipCloseFileInZipRaw64(out, total, crc) == ZIP_OK && ok;
        if (!ok)
        {
            why = vekString("Cannot archive ") + entry.disk.c_str();
            return false;
        }
    }
    return true;
}
} // namespace

vekZip::vekZip(const vekFileName& archive) : m_archive(archive) {}

vekZip::vekZip(const vekFileName& archive, const vekFileName& root) : m_archive(archive), m_root(root) {}

vekZip::~vekZip() = default;

void vekZip::SetCompression(int level)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", level);
    m_compression = text[0];
}

vekZip::Outcome vekZip::Fail(Outcome result, const vekString& message)
{
    m_error = message;
    vekErrorMGR::Report(message, m_archive.GetFullName(), -1, -1, 4);
    return result;
}

int vekZip::ZipFiles(const vekStringArray& names)
{
    return ToCode(Archive(names));
}

vekZip::Outcome vekZip::Archive(const vekStringArray& names)
{
    m_error.Clear();
    if (names.GetCount() == 0)
        return Outcome::NOTHING_TO_DO;
    std::error_code error;
    const std::string rootText = Slashes(m_root.GetFullName().GetString());
    const fs::path root = rootText.empty() ? fs::path() : Resolved(fs::absolute(rootText, error).lexically_normal());
    fs::path archive = Slashes(m_archive.GetFullName().GetString());
    if (archive.is_relative() && !root.empty())
        archive = root / archive;
    archive = Resolved(fs::absolute(archive, error).lexically_normal());
    const fs::path partial = archive.string() + ".part";

    std::vector<Entry> entries;
    std::string missing;
    if (!CollectEntries(names, root, entries, missing))
        return Fail(Outcome::WRITE_FAILED, vekString("No such file to archive: ") + missing.c_str());
    // The archive itself and its unfinished twin are never archived; a name given twice is
    // stored once.
    std::set<std::string> storedNames;
    std::vector<Entry> unique;
    for (Entry& entry : entries)
    {
        if (entry.disk == archive || entry.disk == partial || entry.stored.empty() || entry.stored == "/")
            continue;
        if (storedNames.insert(entry.stored).second)
            unique.push_back(std::move(entry));
    }

    ZipWriter out(zipOpen64(partial.c_str(), APPEND_STATUS_CREATE));
    if (!out)
        return Fail(Outcome::WRITE_FAILED, vekString("Cannot write the archive beside ") + archive.c_str());
    vekString why;
    std::vector<char> buffer(BUFFER_SIZE);
    const int level = m_compression >= '0' && m_compression <= '9' ? m_compression - '0' : 6;
    bool ok = (!fs::exists(archive, error) || CopyKeptItems(out.get(), archive, storedNames, buffer, why)) &&
              AddItems(out.get(), unique, level, buffer, why);
    ok = zipClose(out.release(), nullptr) == ZIP_OK && ok;
    if (ok) {
        fs::rename(partial, archive, error);
        ok = !error;
        if (!ok)
            why = vekString("Cannot replace the archive ") + archive.c_str();
    }
    if (!ok) {
        fs::remove(partial, error);
        return Fail(Outcome::WRITE_FAILED, why);
    }
    return Outcome::OK;
}

int vekZip::ZipFolder(const vekFileName& folder, vekFileFinder& finder)
{
    m_root = folder;
    finder.Search(&folder);
    if (m_fileList.GetCount() == 0)
        return ToCode(Fail(Outcome::WRITE_FAILED, vekString("No file to archive in ") + folder.GetFullName()));
    return ZipFiles(m_fileList);
}

int vekZip::ZipPath(const vekFileName& folder, const vekFileName& path)
{
    m_root = folder;
    m_fileList.RemoveAll();
    m_fileList.Add(path.GetFullName());
    return ZipFiles(m_fileList);
}

bool vekZip::HandleFile(const vekString& path)
{
    m_fileList.Add(path);
    return true;
}

int vekZip::Unzip(const vekFileName& destination, int& count)
{
    return ToCode(Unpack(destination, count));
}

vekZip::Outcome vekZip::Unpack(const vekFileName& destination, int& count)
{
    count = 0;
    m_error.Clear();
    m_unpacked.RemoveAll();
    m_skipped.RemoveAll();
    std::error_code error;
    const fs::path target = Resolved(fs::absolute(Slashes(destination.GetFullName().GetString()), error).lexically_normal());
    if (destination.GetFullName().IsEmpty() || !fs::is_directory(target, error))
        return Fail(Outcome::NO_DESTINATION, vekString("No such folder to unpack into: ") + destination.GetFullName());
    fs::path archive = Slashes(m_archive.GetFullName().GetString());
    if (archive.is_relative())
        archive = target / archive;
    archive = Resolved(archive);
    ZipReader archiveReader(unzOpen64(archive.c_str()));
    unzFile in = archiveReader.get();
    if (in == nullptr)
        return Fail(Outcome::CANNOT_OPEN,
                    vekString("Cannot open the archive (missing, damaged or cut short): ") + archive.c_str());
    unz_global_info64 global;
    if (unzGetGlobalInfo64(in, &global) == UNZ_OK)
        count = static_cast<int>(global.number_entry);

    Outcome result = Outcome::OK;
    vekString damage;
    std::vector<char> buffer(BUFFER_SIZE);
    int found = unzGoToFirstFile(in);
    for (; found == UNZ_OK; found = unzGoToNextFile(in)) {
        unz_file_info64 info;
        char rawName[65536];
        if (unzGetCurrentFileInfo64(in, &info, rawName, sizeof(rawName), nullptr, 0, nullptr, 0) != UNZ_OK) {
            damage = "an item's header cannot be read";
            break;
        }
        const std::string name = Slashes(rawName);
        const char* unsafe = UnsafeReason(target, name);
        if (unsafe != nullptr) {
            m_skipped.Add(rawName);
            vekErrorMGR::Report(vekString("Skipped an item that ") + unsafe + ": " + rawName, archive.c_str(), -1, -1, 4);
            result = Outcome::ITEM_FAILED;
            continue;
        }
        const fs::path path = (target / CleanStoredName(name)).lexically_normal();
        if (name.back() == '/') {
            fs::create_directories(path, error);
            if (!fs::is_directory(path, error)) {
                damage = vekString("cannot make the folder ") + rawName;
                break;
            }
            m_unpacked.Add(rawName);
            continue;
        }
        fs::create_directories(path.parent_path(), error);
        if ((info.flag & 1) != 0) {
            damage = vekString("the item is encrypted: ") + rawName;
            break;
        }
        // Never through a link: a link already in the destination is no file to write.
        File out(platform::FileSystem::OpenForWriting(path.string(), 0666));
        if (!out) {
            damage = vekString("cannot write ") + path.c_str();
            break;
        }
        bool ok = unzOpenCurrentFile(in) == UNZ_OK;
        int n = 0;
        while (ok && (n = unzReadCurrentFile(in, buffer.data(), BUFFER_SIZE)) > 0)
            ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) == static_cast<size_t>(n);
        ok = ok && n == 0;
        // Closing checks the item's checksum.
        ok = unzCloseCurrentFile(in) == UNZ_OK && ok;
        // The archive's permissions as an unpacker made by this user gives them: past the umask.
        if (ok && (info.version >> 8) == 3 && (info.external_fa >> 16) != 0)
            platform::FileSystem::SetModeUnderUmask(out.get(), static_cast<unsigned>((info.external_fa >> 16) & 0777));
        ok = std::fclose(out.release()) == 0 && ok;
        if (!ok) {
            fs::remove(path, error);
            damage = vekString("the item ") + rawName + " is damaged or cut short";
            break;
        }
        m_unpacked.Add(rawName);
    }
    if (damage.IsEmpty() && found != UNZ_END_OF_LIST_OF_FILE)
        damage = "the list of items is damaged";
    archiveReader.reset();
    if (!damage.IsEmpty()) {
        vekString message;
        message.Format("Unpacking the archive %s stopped: %s; unpacked before: %s", archive.c_str(), damage.GetString(),
                       m_unpacked.GetCount() == 0 ? "nothing" : "");
        for (int i = 0; i < m_unpacked.GetCount(); ++i)
            message += (i == 0 ? "" : ", ") + m_unpacked.GetString(i);
        return Fail(Outcome::ITEM_FAILED, message);
    }
    if (result != Outcome::OK)
    {
        vekString message("Skipped items that would be written outside the folder, through a link or as the folder itself: ");
        for (int i = 0; i < m_skipped.GetCount(); ++i)
            message += (i == 0 ? "" : ", ") + m_skipped.GetString(i);
        m_error = message;
    }
    return result;
}
