// SPDX-License-Identifier: MIT
// The data files of a folder, read whole: the test cases and vectors written as data.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace isles::test {

// The files of `dir` whose names end in `extension`, in the order of their paths, each a
// `File{path, text}` of its path and its bytes.
template <typename File>
std::vector<File> readDataFiles(const char* dir, std::string_view extension) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == extension) {
      paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<File> files;
  for (const std::filesystem::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({path.string(), text.str()});
  }
  return files;
}

}  // namespace isles::test
