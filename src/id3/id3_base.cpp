/*
 * Supplies the defaults for tag parts that don't override assignment or version conversion.
 */
#include "id3/id3_base.h"

#include "id3/id3_error.h"
#include "id3/id3_frame_owner.h"

namespace tagvale::id3 {

void ID3Base::Assign(const ID3Base* source) {
  if (source == nullptr) {
    Reset();
    return;
  }
  // Any non-null source ends here, even one of the same kind.
  RaiseID3Error("Cannot assign");
}

void ID3Base::ConvertToVersion(ID3Version) {}

std::string ID3Base::ControllerName() const {
  return controller_ ? controller_->Name() : std::string();
}

}  // namespace tagvale::id3
