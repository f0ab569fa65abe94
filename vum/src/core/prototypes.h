// The catalogue of prototype models the library offers, in the order the root object lists them.
#pragma once

#include "core/model.h"

#include <memory>
#include <string>
#include <vector>

namespace vum::prototypes {

const std::vector<std::string>& Names();
// A new model with the prototype's defaults; exact name first, then letter case ignored.
// nullptr when no prototype has this name.
std::unique_ptr<Model> Make(const std::string& name);

} // namespace vum::prototypes
