#pragma once
// The shortest decimal text that reads back as the same float ("0.1", "1e+07", "-7.2"), for
// messages and for numbers printed as the game holds them.
#include <string>

namespace ly {

std::string shortestText(float v);

}  // namespace ly
