#include "vekUTestReservation.h"

#include "plFileSystem.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

int vekUTestReservation::Take(const char* kind, int number)
{
    // The user's own folder in the temporary folder, not $XDG_RUNTIME_DIR: tests point that
    // elsewhere for the programs they start, and every test process must meet in one place.
    const std::string own = platform::FileSystem::GetOwnTempFolderName();
    const std::string folder = own + "/test-" + kind;
    if (!platform::FileSystem::MakePrivateFolder(own) || !platform::FileSystem::MakePrivateFolder(folder))
        return -1;
    const std::string path = folder + "/" + std::to_string(number) + ".lock";
    const int held = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (held < 0)
        return -1;
    if (flock(held, LOCK_EX | LOCK_NB) != 0)
    {
        close(held);
        return -1;
    }
    return held;
}

void vekUTestReservation::GiveBack(int held)
{
    if (held >= 0)
        close(held);
}
