// SPDX-License-Identifier: MIT
// The command-line arguments of a single run read as one text, so that a reference or a
// position reads alike whether it comes in one argument or several. Pure.
#pragma once

#include <span>
#include <string_view>

namespace isles {

// The command-line arguments `args` joined by single spaces, less the join's leading and
// trailing white space, copied into `buffer`. False, with `*joined` untouched, when that
// does not fit in the buffer.
bool joinArguments(std::span<const char* const> args, std::span<char> buffer,
                   std::string_view* joined);

}  // namespace isles
