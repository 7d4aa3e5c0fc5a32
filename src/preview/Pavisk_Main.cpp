// The main block of Pavisk.
#include "preview/forms/MainFormU.h"

int main(int argc, char** argv) { return Pavisk_Main(argc, argv); }
