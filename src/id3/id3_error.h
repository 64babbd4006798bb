// The one exception type of the tag engine.
#pragma once

#include <stdexcept>
#include <string>

namespace tagvale::id3 {

class ID3Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises ID3Error. With a non-empty component name the message reads
// "<name>: <message>", so the user can tell which tag object failed.
[[noreturn]] void RaiseID3Error(const std::string& message, const std::string& componentName = {});

}  // namespace tagvale::id3
