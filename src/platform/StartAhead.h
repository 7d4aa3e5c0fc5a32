// Loading ahead at the start of a program with windows. The font configuration, the code-page
// decoding table and the print plugin's libraries (CUPS and what it pulls in) take a good part
// of the start, yet nothing of the window's creation depends on them until the single-instance
// lock is named, the fonts are listed and the printers are read; threads of our own make them
// while the application object and the window are made. Nothing is read or drawn differently:
// the application finds the configuration and the table made and the libraries in the process,
// or, should it come first, makes and loads them itself as without this.
//
// The font configuration is the one thing that must not be made twice: a font engine asked for
// while it is still being read reads the whole configuration again on the asking thread, and
// the later of the two is thrown away. The window's maker waits for it (Await_Fonts) before
// its first font is loaded.
#pragma once

#include <thread>

namespace platform {

class StartAhead {
public:
    StartAhead();   // starts the loading; to be made before the application object
    ~StartAhead();  // waits for it
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    // Returns once the font configuration is made (at once when it is made already); called by
    // the thread that made this.
    void Await_Fonts();

private:
    std::thread fonts_;   // the font configuration
    std::thread others_;  // the decoding table, then the print plugin's libraries
};

}  // namespace platform
