// Loading ahead at the start of a program with windows. The font configuration and the print
// plugin's libraries (CUPS and what it pulls in) take a good part of the start, yet nothing of
// the window's creation depends on them until the fonts are listed and the printers are read; a
// thread of our own loads them while the application object and the window are made. Nothing
// is read or drawn differently: the application finds the configuration made and the libraries
// in the process, or, should it come first, makes and loads them itself as without this.
#pragma once

#include <thread>

namespace platform {

class StartAhead {
public:
    StartAhead();   // starts the loading; to be made before the application object
    ~StartAhead();  // waits for it
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

private:
    std::thread thread_;
};

}  // namespace platform
