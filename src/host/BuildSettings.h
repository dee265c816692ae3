#pragma once

namespace vellary::host::settings {

// Values of the build. These are placeholders that are clearly not real ids; a release build
// replaces them here and nowhere else.
inline constexpr const char* kAdAppId = "ca-app-pub-0000000000000000~0000000000";
inline constexpr const char* kInterstitialUnitId = "ca-app-pub-0000000000000000/0000000000";
// The settings' links (help page, more games, store listing, privacy policy) are listed in
// the settings' scene, scenes/Setting.json, as a table of their own.
inline constexpr const char* kHostActivityClass = "org.example.vellary.HostActivity";
// The static field of the host activity class that holds the running activity.
inline constexpr const char* kHostActivityField = "currentActivity";

}  // namespace vellary::host::settings
