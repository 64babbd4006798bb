/*
 * Throws the engine's exceptions, putting the component name, when there is one, before the
 * message.
 */
#include "id3/id3_error.h"

namespace tagvale::id3 {

void RaiseID3Error(const std::string& message, const std::string& componentName) {
  if (componentName.empty()) throw ID3Error(message);
  throw ID3Error(componentName + ": " + message);
}

void RaiseSaveRefused(const std::string& message) {
  throw ID3SaveRefused(message);
}

}  // namespace tagvale::id3
