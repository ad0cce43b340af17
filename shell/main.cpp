#include "shell/okna_application.h"
#include "shell/program_start.h"

int main(int argc, char** argv)
{
    OknaApplication app(argc, argv);
    return runProgram(QCoreApplication::applicationDirPath(), defaultLockFolder());
}
