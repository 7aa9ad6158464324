#pragma once
// The JSON type by name only, for headers that pass JSON around without reading it.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}
