// Writes the manual page, vantry.6, from the flags the command line reads (the same table as
// --help).   vantry-manpage VERSION OUT_FILE
#include <cstdio>
#include <fstream>

#include "CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s VERSION OUT_FILE\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << vantry::ManPage(argv[1]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
