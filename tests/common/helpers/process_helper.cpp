// A small program that the process tests start: it sleeps, exits with a code, or takes and
// tests the single-instance lock, so that the tests watch real processes.
//   process_helper exit CODE
//   process_helper sleep MILLISECONDS [CODE]
//   process_helper args OUTFILE ARG...      writes each argument on a line of its own
//   process_helper hold-lock NAME           takes the lock, prints "held" or "refused", then
//                                           waits until its standard input closes
//   process_helper check-lock NAME          exit 1 when another copy holds NAME, 3 when no lock
//                                           can be made, else 0
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "common/Y_Utility2.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    if (command == "exit" && argc >= 3) return std::atoi(argv[2]);
    if (command == "sleep" && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return argc >= 4 ? std::atoi(argv[3]) : 0;
    }
    if (command == "args" && argc >= 3) {
        FILE* f = std::fopen(argv[2], "wb");
        if (!f) return 3;
        for (int i = 3; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
        std::fclose(f);
        return 0;
    }
    if (command == "hold-lock" && argc >= 3) {
        const bool running = IsAlreadyRunning(argv[2]);
        std::printf("%s\n", running ? "refused" : "held");
        std::fflush(stdout);
        char buf[64];
        while (::read(0, buf, sizeof buf) > 0) {}
        return running ? 1 : 0;
    }
    if (command == "check-lock" && argc >= 3) {
        switch (CheckInstance(argv[2])) {
        case TInstanceCheck::First: return 0;
        case TInstanceCheck::Running: return 1;
        case TInstanceCheck::CannotLock: return 3;
        }
    }
    return 2;
}
