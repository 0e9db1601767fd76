// SPDX-License-Identifier: MIT
#include "any_form.h"

#include <algorithm>

#include "isles-grid/forms/characters.h"
#include "isles-grid/statuses.h"

namespace isles {

namespace {

PositionShape shapeOf(const PositionParse& parsed) {
  if (parsed.form == PositionForm::sixNumbers) {
    return PositionShape::sixNumbers;
  }
  const Position& p = parsed.values;
  if (p.latSec != 0 || p.lonSec != 0) {
    return PositionShape::degreesMinutesSeconds;
  }
  return p.latMin != 0 || p.lonMin != 0 ? PositionShape::degreesMinutes
                                        : PositionShape::decimalDegrees;
}

// A grid of the table whose plain eastings and northings may be named ("ITM").
const GridVariant* prefixedGrid() {
  const GridVariant* found = nullptr;
  forEachGrid([&found](const GridVariant& variant, const GridFamily&) {
    if (found == nullptr && variant.grid->prefix != nullptr) {
      found = &variant;
    }
  });
  return found;
}

// Whether `text` begins with `prefix` (either case) and a blank, as a named easting and
// northing does.
bool namesPrefix(const char* prefix, std::string_view text) {
  const std::string_view name = prefix;
  const std::string_view typed = forms::trimmed(text);
  return typed.size() > name.size() && forms::isBlank(typed[name.size()]) &&
         std::equal(name.begin(), name.end(), typed.begin(),
                    [](char want, char c) { return forms::upperCase(c) == want; });
}

// Whether a refused reference got past its leading letters: they name a square of the grid.
bool squareNamed(const ReferenceParse& parse) {
  switch (parse.status) {
    case ReferenceStatus::oddDigits:
    case ReferenceStatus::tooManyDigits:
    case ReferenceStatus::notDigit:
    case ReferenceStatus::unequalHalves:
    case ReferenceStatus::tooManyGroups:
      return true;
    default:
      return false;
  }
}

constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `text` begins with two letters, as a National Grid reference does and no position.
bool twoLeadingLetters(std::string_view text) {
  const std::string_view typed = forms::trimmed(text);
  return typed.size() >= 2 && isLetter(typed[0]) && isLetter(typed[1]);
}

// Whether `text` holds only letters, digits and blanks, as an Irish reference does: a
// position's degree signs, points and commas it never has.
bool referenceCharacters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return isLetter(c) || forms::isDigit(c) || forms::isBlank(c);
  });
}

TextReading reading(const PointOutcome& point, TextKind kind, const GridVariant* variant,
                    int digits, double size = 0) {
  return {point, kind, variant, digits, PositionShape::decimalDegrees, size};
}

// The text, whose parse on `variant`'s grid is `parsed`, read as a reference (or metres) of
// `variant` as its batch mode reads it.
TextReading onGrid(const GridVariant* variant, TextKind kind, const ReferenceParse& parsed,
                   std::string_view text, std::span<char, kReasonRoom> room) {
  const Conversion conversion{variant, variant->onEtrs89};
  // The grids whose co-ordinates a refusal may name: the family's; a grid of no family
  // stands alone.
  const GridFamily* family = familyOf(*variant);
  const std::span<const GridVariant> grids =
      family != nullptr ? family->grids : std::span<const GridVariant>(variant, 1);
  return reading(referenceOfParse(grids, conversion, parsed, text, room), kind, variant,
                 parsed.digits, parsed.size);
}

TextReading refused(std::string_view reason) {
  return reading({kStatusRefused, reason, 0, 0}, TextKind::position, nullptr, 0);
}

}  // namespace

TextReading readAnyForm(const ReadingChoices& choices, std::string_view text,
                        std::span<char, kReasonRoom> room) {
  // Each reading parses the text once, and its parse is handed on.
  const PositionParse position = parsePosition(text);
  if (position.status == PositionStatus::ok) {
    // The values as batch mode reads the same line, bit for bit: its one-pass reader of a
    // decimal pair gives what this general reader gives.
    TextReading read = reading(positionOfParse(LongitudeSign::typed, position),
                               TextKind::position, nullptr, 0);
    read.shape = shapeOf(position);
    return read;
  }
  const GridVariant* british = gridById("gb").variant;
  const ReferenceParse gb = parseReference(*british->grid, text);
  // A plain easting and northing reads the same on every grid (no letters, no name before
  // it), so the National Grid's parse serves the grid chosen for metres.
  if (gb.status == ReferenceStatus::ok && gb.digits == ReferenceParse::kPlainMetres) {
    return onGrid(choices.metres, TextKind::metres, gb, text, room);
  }
  if (gb.status == ReferenceStatus::ok) {
    return onGrid(british, TextKind::reference, gb, text, room);
  }
  const ReferenceParse irish = parseReference(*choices.irishReferences->grid, text);
  if (irish.status == ReferenceStatus::ok) {
    return onGrid(choices.irishReferences, TextKind::reference, irish, text, room);
  }
  // Plain metres read on the National Grid above, so what reads here was named.
  const GridVariant* prefixed = prefixedGrid();
  const bool named = prefixed != nullptr && namesPrefix(prefixed->grid->prefix, text);
  if (named) {
    return onGrid(prefixed, TextKind::metres, parseReference(*prefixed->grid, text), text, room);
  }
  if (twoLeadingLetters(text)) {
    return refused(referenceReason(gb, room));
  }
  if (squareNamed(irish) && referenceCharacters(forms::trimmed(text))) {
    return refused(referenceReason(irish, room));
  }
  return refused(positionReason(position.status));
}

PointOutcome etrs89Of(const TextReading& reading) {
  if (!reading.point.converted() || reading.kind == TextKind::position) {
    return reading.point;
  }
  const Conversion conversion{reading.variant, true};
  return gridToPosition(conversion, reading.point.first, reading.point.second);
}

namespace {

// The easting and northing on `variant`: as read on the grid the text was read on, else
// from ETRS89 (nothing where that is nothing, for the reason it has none).
PointOutcome eastingNorthing(const GridVariant& variant, const TextReading& reading,
                             const PointOutcome& etrs89) {
  const bool readOnIt = sameGrid(reading.variant, &variant);
  if (readOnIt || !etrs89.converted()) {
    return readOnIt ? reading.point : etrs89;
  }
  return positionToGrid({&variant, true}, etrs89.first, etrs89.second);
}

}  // namespace

GridSurvey surveyGrid(const GridVariant& variant, const TextReading& reading,
                      const PointOutcome& etrs89) {
  const PointOutcome grid = eastingNorthing(variant, reading, etrs89);
  if (variant.onEtrs89 || !grid.converted()) {
    return {grid, variant.onEtrs89 ? etrs89 : grid};
  }
  return {grid, gridToPosition({&variant, false}, grid.first, grid.second)};
}

}  // namespace isles
