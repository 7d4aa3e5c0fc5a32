// GoogleTest main with the programs' application object (its hint handler and exception guard),
// so that Velbo's windows run in the tests as in the program, on the offscreen platform.
#include <gtest/gtest.h>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    platform::Application App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
