/*
 * Converts enumeration values to content names and back by searching a table of pairs, first match
 * first.
 */
#pragma once
// Enumerations written in content as names ("rounded", "center").
#include <string>
#include <utility>

#include "host/core/Registry.h"

namespace ly {

template <class E, size_t N>
Json writeNamedValue(const std::pair<E, const char*> (&table)[N], E value) {
  for (auto& [v, label] : table)
    if (v == value) return label;
  // A value without a table entry becomes null, which readNamedValue refuses.
  return nullptr;
}

template <class E, size_t N>
bool readNamedValue(const std::pair<E, const char*> (&table)[N], E& value, const Json& j) {
  // On failure the target keeps its old value.
  if (!j.is_string()) return false;
  for (auto& [v, label] : table)
    if (j.get<std::string>() == label) {
      value = v;
      return true;
    }
  return false;
}

}  // namespace ly
