// The exception types of the tag engine.
#pragma once

#include <stdexcept>
#include <string>

namespace tagvale::id3 {

class ID3Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save refused so that the file stays as it is, byte for byte: the tag
// read is damaged (a size runs past what holds it), or another program has
// the file open. The tag is not lost; a later save may succeed.
class ID3SaveRefused : public ID3Error {
 public:
  using ID3Error::ID3Error;
};

// Raises ID3Error. With a non-empty component name the message reads
// "<name>: <message>", so the user can tell which tag object failed.
[[noreturn]] void RaiseID3Error(const std::string& message, const std::string& componentName = {});

// Raises ID3SaveRefused with the message as it is: it concerns the file, not
// a tag object.
[[noreturn]] void RaiseSaveRefused(const std::string& message);

}  // namespace tagvale::id3
