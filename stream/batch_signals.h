// SPDX-License-Identifier: MIT
// Clean ends on SIGINT, SIGTERM and SIGHUP in batch mode: the handler only notes the
// signal; the drivers stop between lines, write out the whole lines they hold, and the
// program then ends by that same signal, so that its parent sees the usual status.
#pragma once

namespace isles {

// Notes SIGINT, SIGTERM and SIGHUP instead of ending at once. Installed without
// SA_RESTART, so that a read or write blocked when one arrives returns.
void catchStopSignals();

// The signal noted since catchStopSignals, or 0.
int stopSignal();

// When a signal was noted: restores its default action and raises it, which ends the
// process. Returns only when none was.
void endByStopSignal();

}  // namespace isles
