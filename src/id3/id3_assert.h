// Internal consistency checks of the engine. A failed check is a programming
// error, not a fault of the input: it raises std::logic_error with the
// engine's assertion text, in every build.
#pragma once

#include <stdexcept>

namespace tagvale::id3 {

inline void ID3Assert(bool condition, const char* message) {
  if (!condition) throw std::logic_error(message);
}

}  // namespace tagvale::id3
