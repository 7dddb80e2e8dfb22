#include "plProgramPlace.h"

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Place
{
    // The working folder, held open so that it is found again even after a rename; -1 when it
    // could not be opened (it is then left alone).
    int folder = -1;
    mode_t mask = 022;
};

const Place& Remembered()
{
    static Place place;
    static std::once_flag once;
    std::call_once(once, [] {
        place.folder = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Reading the mask means setting it: for that moment it is the usual one.
        place.mask = umask(022);
        umask(place.mask);
    });
    return place;
}

} // namespace

ProgramPlace::Keeper::Keeper()
{
    Remembered();
}

ProgramPlace::Keeper::~Keeper()
{
    const Place& place = Remembered();
    // A folder that cannot be entered again (its permissions changed) stays as the script left it.
    const bool entered = place.folder >= 0 && fchdir(place.folder) == 0;
    (void)entered;
    umask(place.mask);
    // The program sets no alarm of its own: one a script left pending would end the whole
    // program when it fires.
    alarm(0);
}

} // namespace platform
