// SPDX-License-Identifier: MIT
#include "grids.h"

namespace isles {

GridEntry gridById(std::string_view id) {
  GridEntry found{nullptr, nullptr};
  forEachGrid([&](const GridVariant& variant, const GridFamily& family) {
    // forEachGrid cannot stop early, so this test keeps the first match; an unknown id leaves both
    // pointers null, which familyOf passes on.
    if (found.variant == nullptr && id == variant.id) {
      found = {&variant, &family};
    }
  });
  return found;
}

const GridFamily* familyOf(const GridVariant& variant) { return gridById(variant.id).family; }

}  // namespace isles
