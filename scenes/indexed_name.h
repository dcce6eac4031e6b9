#pragma once
// How the scene data names the elements of a designer list: element i of the list `field` is
// "<field>[<i>]" ("GamePlayScript.controls[2]"), numbered from 0.

#include <string>

namespace scenes {

inline std::string Indexed(const std::string& field, int i) {
  return field + "[" + std::to_string(i) + "]";
}

}  // namespace scenes
