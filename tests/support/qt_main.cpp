// The main of the tests that need the application object: widgets on Qt's
// offscreen platform, the program's own application class.

#include "shell/okna_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    OknaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
