#pragma once

#include <string>

// This process's own /dev: a private mount namespace with an overlay over the system's /dev, in
// which /dev/COM10 starts out missing. An end-to-end test's emulated board links itself there and
// the program opens it there, while a board the operator linked at the system's /dev/COM10 is
// neither seen, opened, replaced nor removed. Every process started afterwards shares it. Needs
// root.
class privateDevices {
public:
    // Enters it on the first call. Empty once inside; otherwise why it cannot be had.
    static const std::string& whyUnavailable();
};
