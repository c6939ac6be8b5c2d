#pragma once
// "Did you mean" hints for misspelt names in content files and on the command line.
#include <string>
#include <vector>

namespace ly {

// " (did you mean \"X\"?)" for the closest of `names` when it is a near miss, else "".
std::string suggestion(const std::string& word, const std::vector<std::string>& names);

}  // namespace ly
