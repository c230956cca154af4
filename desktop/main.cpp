#include <memory>

#include "desktop/DesktopProgram.h"
#include "desktop/ShowcaseApplication.h"

int main(int argc, char** argv) {
    return desktop::DesktopProgram::main(argc, argv,
                                         [] { return std::make_unique<desktop::ShowcaseApplication>(); });
}
