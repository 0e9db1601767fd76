// SPDX-License-Identifier: MIT
// Numbers in fixed notation, for batch mode's output: what printf's "%.*f" writes, byte for
// byte, at a fraction of its cost on the values that batch mode writes. Pure: no
// allocation, no state.
#pragma once

namespace isles {

// Writes `value` with `decimals` (0 to 17) digits after the point into [first, last),
// exactly as printf's "%.*f" writes it: correctly rounded, exact halves to even, a minus
// sign whenever the sign bit is set; not-a-number and infinities as printf writes them
// ("nan", "inf", with a sign when it is set). No NUL byte is added. Returns the end of what
// was written, or nullptr when it does not fit; the bytes of [first, last) after what was
// written, and all of them when it does not fit, may have been overwritten.
char* writeFixed(char* first, const char* last, double value, int decimals);

}  // namespace isles
