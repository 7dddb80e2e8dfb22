// Helper process of the named-mutex test: holds the mutex named by its argument, tells on
// standard output whether it created or opened it ("created", "opened" or "invalid"), and
// holds it until its standard input closes or it is killed.

#include "plNamedMutex.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    platform::NamedMutex mutex(argv[1]);
    std::puts(!mutex.IsValid() ? "invalid" : mutex.IsCreator() ? "created" : "opened");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
