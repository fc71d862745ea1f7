// vesk-content: checks the app's content sources and packs them into the app bundle.
#include <cstdio>
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return veskcontent::ContentCommands::run(arguments, stdout, stderr);
}
