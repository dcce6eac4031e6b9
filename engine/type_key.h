#pragma once
// A key per type, compared as one pointer: the lookups made every frame (a component by type, an
// engine service) never compare type names, as type_info's comparison may.

namespace engine {

using TypeKey = const void*;

template <class T>
TypeKey KeyOf() {
  // One variable per type in the whole program, so its address names the type.
  static const char key = 0;
  return &key;
}

}  // namespace engine
