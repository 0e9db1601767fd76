// SPDX-License-Identifier: MIT
#include "grid_choice.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace isles {

namespace {

// The command-line option that chooses `variant`, by the name the grid table gives it;
// none for a program's own grid.
std::optional<Option> optionOf(const GridVariant& variant) {
  // This test must come first, as building a string_view from a null pointer is undefined.
  if (variant.option == nullptr) {
    return std::nullopt;
  }
  const std::string_view name = variant.option;
  const auto* known = std::ranges::find_if(
      kOptions, [name](const KnownOption& option) { return name == option.name; });
  // A name that kOptions lacks gives none too, so gridOptions leaves that grid out and
  // chooseConversion passes over it.
  return known == std::end(kOptions) ? std::nullopt : std::optional<Option>(known->id);
}

}  // namespace

OptionSet gridOptions(std::span<const GridVariant> grids) {
  OptionSet options;
  for (const GridVariant& variant : grids) {
    if (const std::optional<Option> option = optionOf(variant)) {
      options.add(*option);
    }
  }
  return options;
}

Conversion chooseConversion(std::span<const GridVariant> grids, const CommandLine& commandLine) {
  // Stands when no grid option is given; `grids` must not be empty, as front() of an empty span is
  // undefined.
  const GridVariant* chosen = &grids.front();
  for (const GridVariant& variant : grids) {
    const std::optional<Option> option = optionOf(variant);
    if (option && commandLine.has(*option)) {
      // The loop runs on, so if two grid options are set, the later in `grids` wins.
      chosen = &variant;
    }
  }
  // The result points into `grids`, whose table must outlive it.
  return {chosen, commandLine.has(Option::etrs89) || chosen->onEtrs89};
}

bool datumChosen(const CommandLine& commandLine) {
  return commandLine.has(Option::etrs89) || commandLine.has(Option::gridDatum);
}

const char* conversionLine(const Conversion& conversion) {
  // After chooseConversion, a grid with onEtrs89 takes its etrs89Line even without --etrs89.
  return conversion.etrs89 ? conversion.variant->etrs89Line : conversion.variant->ownDatumLine;
}

}  // namespace isles
