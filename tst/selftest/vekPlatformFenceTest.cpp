// The toolkit and the system's socket services are reached only through the platform layer:
// no source file outside src/platform includes a Qt header or a socket header of the system.

#include "vekUTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Includes that only the platform layer may make, as the start of the included name.
const char* const kFenced[] = {"<Q", "<sys/socket.h>", "<sys/un.h>", "<netinet/", "<arpa/inet.h>", "<netdb.h>"};

bool IsSource(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h";
}

} // namespace

class vekPlatformFenceTest : public vekUTest
{
public:
    bool Run() override
    {
        const fs::path sources = fs::path(ORVANE_SOURCE_DIR) / "src";
        const fs::path platform = sources / "platform";
        if (!Assert(1, fs::is_directory(platform), ("no source folder " + platform.string()).c_str()))
            return false;
        std::error_code error;
        int files = 0;
        for (auto it = fs::recursive_directory_iterator(sources, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (it->path() == platform) {
                it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file() || !IsSource(it->path()))
                continue;
            ++files;
            std::ifstream in(it->path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                const size_t hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0)
                    continue;
                const size_t name = line.find_first_not_of(" \t", hash + 8);
                for (const char* fenced : kFenced)
                    Assert(2, name == std::string::npos || line.compare(name, std::string(fenced).size(), fenced) != 0,
                           (fs::relative(it->path(), sources).string() + ":" + std::to_string(number) + " includes "
                            + line.substr(name) + ", which only src/platform may include").c_str());
            }
        }
        Assert(3, files > 0, ("no source file under " + sources.string()).c_str());
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPlatformFenceTest);
