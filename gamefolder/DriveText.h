#pragma once

#include <string>

namespace tidora {

// How the drive list names a drive: "c: [System]", or "c:" without a label.
std::string DriveText(char letter, const std::string& label);

// The drive a drive text or a path starts with, in the capital form Windows
// writes paths in: "C:". Alone, it names that drive's current folder.
std::string DriveOf(const std::string& textOrPath);

}  // namespace tidora
