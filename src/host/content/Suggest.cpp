/*
 * Picks the listed name with the smallest edit distance to a mistyped word and phrases it as a
 * hint, or returns an empty string when even that one is too far off.
 */
#include "host/content/Suggest.h"

#include <algorithm>
#include <cctype>

namespace ly {

namespace {
// Edit distance, ignoring case, so "demospinner" finds "DemoSpinner".
size_t distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous row's value for j - 1, since row[j - 1] is already overwritten when the
    // next column needs it.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string suggestion(const std::string& word, const std::vector<std::string>& names) {
  const std::string* best = nullptr;
  size_t bestDistance = 0;
  for (auto& n : names) {
    size_t d = distance(word, n);
    if (!best || d < bestDistance) {
      best = &n;
      bestDistance = d;
    }
  }
  // Two edits always pass, and longer words allow a third of their length: 12 letters allow 4.
  if (!best || *best == word || bestDistance > std::max<size_t>(2, word.size() / 3)) return "";
  return " (did you mean \"" + *best + "\"?)";
}

}  // namespace ly
