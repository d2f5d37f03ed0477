#pragma once

#include <string>

// Where the tests and their tools keep what they write for a while: under $TMPDIR, so that a run
// can choose the file system (a tmpfs lists a folder newest first, a disk in another order).

// $TMPDIR, or /tmp where it is not set or empty.
std::string temporaryRoot();
// A new folder <root>/<name>.XXXXXX that only its owner may enter; throws std::runtime_error
// saying why where it cannot be made.
std::string makeTemporaryFolder(const std::string& name);
