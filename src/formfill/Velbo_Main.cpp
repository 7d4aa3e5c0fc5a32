// The main block of Velbo.
#include "formfill/forms/MainU.h"

int main(int argc, char** argv) { return Velbo_Main(argc, argv); }
