// MD5, SHA-1 and Base64 agree with md5sum, sha1sum and base64 on the same random files.

#include "plFileSystem.h"
#include "vekBase64.h"
#include "vekHashMD5.h"
#include "vekHashSHA1.h"
#include "vekString.h"
#include "vekUTest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

// Compares the program's digests and Base64 with the system's command-line tools, so the expected
// values come from independent code. For each size, random bytes are written to a file; the tools
// read that file while our code works on the same bytes in memory. Base64 is checked in both
// directions, each side decoding what the other encoded. It needs a shell with md5sum, sha1sum and
// base64.
class vekDigestToolsTest : public vekUTest
{
public:
    bool Run() override
    {
        // Recorded in the notes so that a failing run can be repeated with the same bytes.
        const unsigned seed = std::random_device()();
        vekString note;
        note.Format("random seed %u", seed);
        AddNote(note);
        std::mt19937 random(seed);

        m_folder = MakeScratchFolder();
        if (!Assert(1, !m_folder.empty(), "No scratch folder could be made in the temporary folder"))
            return HasPassed();

        // Sizes around the 64-byte block, the 3-byte Base64 group and larger files.
        const int sizes[] = {0, 1, 2, 3, 4, 55, 56, 57, 63, 64, 65, 119, 120, 1000, 4096, 65537, 1048576 + 13};
        // A size uses six check numbers: one for writing, two for digests, three for Base64. Size
        // 0 has 10 to 15 and size 1 starts at 16.
        int check = 10;
        // MD5 and SHA-1 append one byte and an 8-byte length: 55 bytes just fill a 64-byte block,
        // while 56 need a second one. 119 and 120 repeat this one block later.
        for (int size : sizes)
        {
            std::string bytes(static_cast<size_t>(size), '\0');
            for (char& b : bytes)
                b = static_cast<char>(random());
            const std::string path = m_folder + "/random" + std::to_string(size) + ".bin";
            if (!Assert(check++, WriteFile(path, bytes), "A random file could not be written"))
                continue;
            CompareDigests(path, bytes, check);
            check += 2;
            CompareBase64(path, bytes, check);
            check += 3;
        }
        std::error_code ignored;
        // The error code keeps a failed removal from throwing, so it does not affect the result.
        std::filesystem::remove_all(m_folder, ignored);
        return HasPassed();
    }

private:
    std::string m_folder;

    // A fresh name, private to the user (0700).
    static std::string MakeScratchFolder()
    {
        const std::string made =
            platform::FileSystem::MakeUniqueFolder(platform::FileSystem::GetTempFolder(), "orvane-digest-");
        // Drops the closing separator, since Run adds its own slash before file names. An empty
        // name means failure and goes on to check 1.
        return made.empty() ? made : made.substr(0, made.size() - 1);
    }

    static bool WriteFile(const std::string& path, const std::string& bytes)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // Closing comes first, so the file is closed even after a short write. It also flushes, so
        // a full disk may only show here.
        return std::fclose(file) == 0 && written;
    }

    // Standard output of a shell command; false when it cannot run or fails.
    static bool RunTool(const std::string& command, std::string& output)
    {
        // The callers reuse one string for several commands.
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return false;
        char buffer[65536];
        size_t n;
        // The output is read to its end before pclose; closing early could end the tool by a
        // broken pipe.
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        return pclose(pipe) == 0;
    }

    // Keeps blanks and shell characters in the path literal. The path must not itself contain a
    // single quote, which would end the quoting.
    static std::string Quoted(const std::string& path)
    {
        return "'" + path + "'";
    }

    // Random bytes include zeros, so the length is passed explicitly and the bytes are copied with
    // memcpy, not as a C string.
    static vekString ToText(const std::string& bytes)
    {
        vekString text = vekString::WithRoom(static_cast<int>(bytes.size()));
        if (!bytes.empty())
        {
            std::memcpy(text.GetBuffer(), bytes.data(), bytes.size());
            text.ReleaseBuffer(static_cast<int>(bytes.size()));
        }
        return text;
    }

    // Hashes in pieces as a file reader would.
    static vekString Digest(vekHash& hash, const std::string& bytes)
    {
        // 65529 is not a multiple of 64, so a second Update starts in the middle of a block. 65537
        // bytes go in as 65529 and 8; an empty input gets no Update, only Finish.
        const size_t piece = 65536 - 7;
        for (size_t at = 0; at < bytes.size(); at += piece)
            hash.Update(bytes.data() + at, static_cast<int>(std::min(piece, bytes.size() - at)));
        hash.Finish();
        return hash.GetDigestText();
    }

    void CompareDigests(const std::string& path, const std::string& bytes, int check)
    {
        std::string tool;
        vekHashMD5 md5;
        const bool md5Ran = RunTool("md5sum " + Quoted(path), tool);
        // md5sum prints the digest and then the file name, so only the first 32 characters count;
        // sha1sum's digest has 40.
        Assert(check, md5Ran && tool.size() > 32 && tool.compare(0, 32, Digest(md5, bytes).GetString()) == 0,
               "MD5 of a random file differs from md5sum's");
        vekHashSHA1 sha1;
        const bool sha1Ran = RunTool("sha1sum " + Quoted(path), tool);
        Assert(check + 1, sha1Ran && tool.size() > 40 && tool.compare(0, 40, Digest(sha1, bytes).GetString()) == 0,
               "SHA-1 of a random file differs from sha1sum's");
    }

    void CompareBase64(const std::string& path, const std::string& bytes, int check)
    {
        const vekString encoded = vekBase64::Encode(ToText(bytes));
        std::string tool;
        // With -w 0 the tool writes one unbroken line without a line end, so the whole output can
        // be compared.
        const bool encodeRan = RunTool("base64 -w 0 " + Quoted(path), tool);
        Assert(check, encodeRan && tool == encoded.GetString(), "Base64 of a random file differs from base64's");

        // Decodes the tool's text, not ours, so matching mistakes in our encoder and decoder
        // cannot cancel out.
        const vekString decoded = vekBase64::Decode(ToText(tool));
        Assert(check + 1, static_cast<size_t>(decoded.Length()) == bytes.size() &&
                              std::memcmp(decoded.GetString(), bytes.data(), bytes.size()) == 0,
               "base64's encoding of a random file does not decode back to the file");

        // The other way: base64 decodes our encoding back to the file.
        const std::string encodedPath = path + ".b64";
        const bool decodeRan = WriteFile(encodedPath, encoded.GetString()) && RunTool("base64 -d " + Quoted(encodedPath), tool);
        Assert(check + 2, decodeRan && tool == bytes, "base64 -d does not decode our encoding back to the file");
    }
};

VEK_REGISTER_UTEST(vekDigestToolsTest);
