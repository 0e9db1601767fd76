// SPDX-License-Identifier: MIT
// What the first bytes of a file say before its rows are read, for a face that takes a file
// without options (the page's CSV drop): whether it is text at all, and the delimiter its
// header uses. The programs take the delimiter as --delimiter names it and read on; a file
// dropped on a page has nobody to name it.
#pragma once

#include <cstddef>
#include <span>

namespace isles {

enum class CsvTextStatus {
  text,
  empty,    // no bytes at all
  notText,  // a NUL byte, or bytes that are not UTF-8: an image, a program, UTF-16
};

// Whether `head`, the first bytes of a file of `fileSize` bytes, is text: UTF-8 (ASCII
// included) with no NUL byte. A character cut short at the end of `head` is taken as
// whole, since only the head is looked at.
CsvTextStatus csvTextStatus(std::span<const unsigned char> head, std::size_t fileSize);

// The delimiter of the file whose first bytes are `head`: the one a first "sep=" line
// names (readSepLine), else, of a comma, a semicolon and a tab, the one found most often
// outside quotes in the header, before the first line end; a comma where none is found or
// two are found as often.
char headerDelimiter(std::span<const unsigned char> head);

}  // namespace isles
