// Base of the tag's structural parts: the header, the
// extended header and the frame container. Each belongs to a controller and
// reads and writes the controller's current stream.
#pragma once

#include <string>

#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3FrameOwner;

class ID3Base {
 public:
  explicit ID3Base(ID3FrameOwner* controller) : controller_(controller) {}
  virtual ~ID3Base() = default;
  ID3Base(const ID3Base&) = delete;
  ID3Base& operator=(const ID3Base&) = delete;

  ID3FrameOwner* Controller() const { return controller_; }

  // Copies from another part of the same kind; nullptr means Reset. Another
  // kind raises ID3Error "Cannot assign".
  virtual void Assign(const ID3Base* source);
  virtual void Reset() = 0;
  virtual void ConvertToVersion(ID3Version version);

 protected:
  // The controller's name for messages, empty without a controller.
  std::string ControllerName() const;

 private:
  ID3FrameOwner* controller_;
};

}  // namespace tagvale::id3
