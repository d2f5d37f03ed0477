// inPrivateDevices COMMAND [ARGUMENTS...]: runs the command in a /dev of its own (privateDevices),
// where /dev/COM10 starts out missing and whatever the command links there stays its own.
#include "privateDevices.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string& why = privateDevices::whyUnavailable();
    if (!why.empty()) {
        std::fprintf(stderr, "inPrivateDevices: %s\n", why.c_str());
        return 1;
    }
    execvp(argv[1], argv + 1);
    std::perror("inPrivateDevices: exec");
    return 127;
}
