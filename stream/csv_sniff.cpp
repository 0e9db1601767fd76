// SPDX-License-Identifier: MIT
#include "csv_sniff.h"

#include <string_view>

#include "csv_options.h"
#include "isles-grid/forms/characters.h"

namespace isles {

namespace {

// The bytes of the UTF-8 character that `lead` begins, 0 where it begins none.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  // C0 and C1 could only begin overlong forms, and leads above F4 would pass the end of Unicode,
  // so neither begins a character.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

}  // namespace

CsvTextStatus csvTextStatus(std::span<const unsigned char> head, std::size_t fileSize) {
  // The file's size decides this, not the head's: an empty head of a file that has bytes counts as
  // text.
  if (fileSize == 0) {
    return CsvTextStatus::empty;
  }
  for (std::size_t i = 0; i < head.size();) {
    const std::size_t length = utf8Length(head[i]);
    // NUL needs its own test, since utf8Length gives it a length of 1 like other ASCII.
    if (length == 0 || head[i] == 0) {
      return CsvTextStatus::notText;
    }
    // The second bound lets a character cut off by the end of the head pass on the bytes it has; i
    // then steps past the end and the loop stops.
    for (std::size_t k = 1; k < length && i + k < head.size(); ++k) {
      if ((head[i + k] & 0xC0) != 0x80) {
        return CsvTextStatus::notText;
      }
    }
    i += length;
  }
  return CsvTextStatus::text;
}

char headerDelimiter(std::span<const unsigned char> head) {
  // A "sep=" line names it, as the CSV driver reads it.
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  const SepLine sep = readSepLine(forms::part(text, 0, text.find('\n')));
  // A "sep=" line whose delimiter is refused falls through to the counting, which then reads that
  // same line as the header.
  if (sep.present && sep.choice.status == DelimiterStatus::ok) {
    return sep.choice.delimiter;
  }
  constexpr char kCandidates[] = {',', ';', '\t'};
  std::size_t counts[3] = {};
  bool quoted = false;
  for (const unsigned char c : head) {
    if (c == '"') {
      quoted = !quoted;  // a doubled quote inside quotes toggles twice
    } else if (!quoted && (c == '\n' || c == '\r')) {
      // Only a line end outside quotes ends the header; one inside a quoted name is passed over
      // without being counted.
      break;
    } else if (!quoted) {
      for (int k = 0; k < 3; ++k) {
        counts[k] += c == static_cast<unsigned char>(kCandidates[k]) ? 1 : 0;
      }
    }
  }
  int best = 0;
  for (int k = 1; k < 3; ++k) {
    // The comparison is strict, so a tie keeps the earlier candidate. "lat;lon;name" counts 0, 2
    // and 0 and gives the semicolon; a header with none of the three gives the comma.
    if (counts[k] > counts[best]) {
      best = k;
    }
  }
  return kCandidates[best];
}

}  // namespace isles
