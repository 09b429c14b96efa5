#pragma once

#include <concepts>
#include <ostream>
#include <string>

namespace tidora::testing {

// The first field of every table case: its name, which the test's name
// carries and a failure shows instead of the case's bytes.
struct NamedCase {
  const char* name;
};

template <typename Case>
  requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// For INSTANTIATE_TEST_SUITE_P: names each instance after its case.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace tidora::testing
