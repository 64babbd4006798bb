// The program's one name on the desktop: its desktop entry (in the
// applications menu and in the autostart folder), its icon in the icon theme,
// its AppStream component and the notifications it sends all carry it, in
// the reverse domain name form desktops and software centres expect.
#pragma once

namespace tagvale {

inline constexpr char kDesktopId[] = "org.tagvale.Tagvale";

}  // namespace tagvale
