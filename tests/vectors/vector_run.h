// SPDX-License-Identifier: MIT
// A test vector run against the geodesy: its operation on its point, and each way in which
// the answer differs from what the vector expects.
#pragma once

#include <string>
#include <vector>

#include "vector_file.h"

namespace isles::test {

// What is wrong with the library's answer to `vector`, one line each; empty when nothing is.
std::vector<std::string> faultsOf(const Vector& vector);

}  // namespace isles::test
