#pragma once

#include <string>
#include <string_view>

namespace tidora {

// `name` inside `folder`, one backslash between them: a drive's root ("Z:\")
// ends in its backslash already.
std::string InFolder(const std::string& folder, std::string_view name);

}  // namespace tidora
