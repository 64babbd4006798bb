// The program's own RunTag: the tag engine's tag component (ID3Tag).
#pragma once

#include <memory>

#include "run/run_tag.h"

namespace tagvale {

std::unique_ptr<RunTag> MakeId3RunTag();

}  // namespace tagvale
