// The JSON value of every command argument and reply; key order is kept as written.
#pragma once

#include <nlohmann/json.hpp>

namespace zelto {
using Json = nlohmann::ordered_json;
}
