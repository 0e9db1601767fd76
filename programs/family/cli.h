// The command-line options that every isles-grid program understands beside its input.
#pragma once

namespace isles {

// When the sole argument is -h or --help, prints `help` and returns true; when it is
// --version, prints the program's name and the suite's version and returns true. No input
// of the programs begins with a hyphen followed by a letter, so neither is taken for one.
bool handleInfoOption(int argc, const char* const* argv, const char* name, const char* help);

}  // namespace isles
