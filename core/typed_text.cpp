// SPDX-License-Identifier: MIT
#include "typed_text.h"

#include <algorithm>
#include <cstring>

#include "isles-grid/forms/characters.h"

namespace isles {

namespace {

// Whether `text` begins with `word` in either case.
bool startsWith(std::string_view text, std::string_view word) {
  return text.size() >= word.size() &&
         std::equal(word.begin(), word.end(), text.begin(), [](char want, char c) {
           return forms::upperCase(c) == forms::upperCase(want);
         });
}

// Characters of a plain decimal number: what may stand on either side of a semicolon read
// as the comma between a latitude and a longitude.
bool numberCharacter(char c) {
  return forms::isDigit(c) || c == '.' || c == '-' || c == '+' || forms::isBlank(c);
}

// The text after a leading "E" and before "N", when `text` is "E <number> N <number>":
// the numbers alone, written into `room`.
bool labelledMetres(std::string_view text, char* room, std::size_t& length) {
  if (text.size() < 4 || forms::upperCase(text[0]) != 'E' || !forms::isBlank(text[1])) {
    return false;
  }
  const std::string_view rest = forms::trimmed(forms::part(text, 1));
  const std::size_t n = rest.find_first_of("Nn");
  if (n == std::string_view::npos || n == 0 || n + 1 >= rest.size() ||
      !forms::isBlank(rest[n - 1]) || !forms::isBlank(rest[n + 1])) {
    return false;
  }
  const std::string_view easting = forms::trimmed(forms::part(rest, 0, n));
  const std::string_view northing = forms::trimmed(forms::part(rest, n + 1));
  const auto digits = [](std::string_view number) {
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
      return forms::isDigit(c) || c == '.';
    });
  };
  if (!digits(easting) || !digits(northing)) {
    return false;
  }
  std::memcpy(room, easting.data(), easting.size());
  room[easting.size()] = ' ';
  std::memcpy(room + easting.size() + 1, northing.data(), northing.size());
  length = easting.size() + 1 + northing.size();
  return true;
}

// The names written before a grid's reference or numbers.
struct NamedGrid {
  const char* name;
  const char* id;
  bool kept;  // the readers take the name themselves (a grid's prefix)
};
constexpr NamedGrid kNamedGrids[] = {{"ITM", "itm", true}, {"TM75", "ie-tm75", false}};

// A geo: URI's latitude and longitude: they end at its first parameter, and a third
// number is the altitude.
std::string_view geoUriCoordinates(std::string_view typed) {
  typed = forms::part(typed, 0, typed.find(';'));
  const std::size_t first = typed.find(',');
  const std::size_t second = first == std::string_view::npos ? first : typed.find(',', first + 1);
  return forms::trimmed(forms::part(typed, 0, second));
}

// A grid's name, then a colon or a blank, taken off the front of `typed`: ITM's is given
// back, to stand before its numbers with a blank, which the readers take; TM75's chooses
// the grid of the reference after it (`out.named`), and nothing is given back.
std::string_view takeGridName(std::string_view& typed, TypedText& out) {
  for (const NamedGrid& grid : kNamedGrids) {
    const std::string_view name = grid.name;
    if (!startsWith(typed, name) || typed.size() == name.size() ||
        (typed[name.size()] != ':' && !forms::isBlank(typed[name.size()]))) {
      continue;
    }
    typed = forms::trimmed(forms::part(typed, name.size() + 1));
    if (grid.kept) {
      return name;
    }
    out.named = gridById(grid.id).variant;
    return {};
  }
  return {};
}

// Makes the one semicolon of `numbers` (written in place) a comma where it is all that
// stands between numbers; whether it did.
bool semicolonAsComma(std::span<char> numbers) {
  const std::string_view text(numbers.data(), numbers.size());
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos ||
      text.find(';', semicolon + 1) != std::string_view::npos ||
      text.find(',') != std::string_view::npos ||
      !std::all_of(text.begin(), text.end(),
                   [](char c) { return numberCharacter(c) || c == ';'; })) {
    return false;
  }
  numbers[semicolon] = ',';
  return true;
}

}  // namespace

TypedText rewriteTyped(std::string_view text, std::span<char, kTypedRoom> room) {
  std::string_view typed = forms::trimmed(text);
  if (typed.size() > kPositionLimit) {
    return {text};
  }
  TypedText out{text};
  if (startsWith(typed, "geo:")) {
    typed = geoUriCoordinates(forms::part(typed, 4));
  }
  const std::string_view lead = takeGridName(typed, out);
  std::size_t length = 0;
  if (lead.empty() && labelledMetres(typed, room.data(), length)) {
    out.text = {room.data(), length};
    return out;
  }
  // The name kept, then the text with each minus sign made '-', byte by byte.
  constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212 in UTF-8
  bool changed = typed.size() != text.size() || out.named != nullptr;
  if (!lead.empty()) {
    std::copy(lead.begin(), lead.end(), room.begin());
    room[lead.size()] = ' ';
    length = lead.size() + 1;
  }
  const std::size_t start = length;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const bool minus = forms::part(typed, i, kMinus.size()) == kMinus;
    room[length++] = minus ? '-' : typed[i];
    i += minus ? kMinus.size() - 1 : 0;
    changed = changed || minus;
  }
  changed = semicolonAsComma(room.subspan(start, length - start)) || changed;
  if (changed) {
    out.text = {room.data(), length};
  }
  return out;
}

}  // namespace isles
