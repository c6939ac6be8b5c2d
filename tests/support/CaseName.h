#pragma once
// A table row's label as a test name: letters and digits kept, everything else an underscore.
#include <cctype>
#include <string>

namespace ly {

inline std::string caseName(std::string label) {
  for (char& ch : label)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return label;
}

}  // namespace ly
