// Long hints, for users who read slowly (Pavisk's "-LONGHINT"): a hint comes 100 ms after the
// mouse stops over a control and stays for an hour (3,600,000 ms) instead of a few seconds.
#pragma once

namespace platform {

inline constexpr int LongHint_Pause = 100;
inline constexpr int LongHint_HidePause = 3600000;

// For the rest of the run, in every window of the application; a second call does nothing.
void InstallLongHints();

}  // namespace platform
