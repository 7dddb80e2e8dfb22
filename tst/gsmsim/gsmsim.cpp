// The simulated GSM modem as a program, for trying the SMS side by hand: prints the device
// to configure as MODEM of section SMS, then serves it until its standard input ends.
//   gsmsim            then, in the configuration: [SMS] MODEM=<the printed device>

#include "GsmSimModem.h"

#include <cstdio>

int main()
{
    GsmSimModem modem;
    if (!modem.Start()) {
        std::fprintf(stderr, "gsmsim: no pseudo-terminal available\n");
        return 1;
    }
    std::printf("%s\n", modem.GetDevicePath().c_str());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
