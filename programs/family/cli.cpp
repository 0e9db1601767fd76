/*
 * Answers -h, --help or --version on standard output when it stands alone after the program name;
 * any other count or word prints nothing and returns false.
 */
#include "cli.h"

#include <cstdio>
#include <cstring>

namespace isles {

bool handleInfoOption(int argc, const char* const* argv, const char* name, const char* help) {
  if (argc != 2) {
    return false;
  }
  const char* option = argv[1];
  if (std::strcmp(option, "-h") == 0 || std::strcmp(option, "--help") == 0) {
    std::fputs(help, stdout);
    return true;
  }
  if (std::strcmp(option, "--version") == 0) {
    std::printf("%s (isles-grid) %s\n", name, ISLES_GRID_VERSION);
    return true;
  }
  return false;
}

}  // namespace isles
