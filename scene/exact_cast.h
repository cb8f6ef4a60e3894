#pragma once
// dynamic_cast with a shortcut for an object of exactly the class asked for:
// one comparison of its type instead of a walk over the class graph, which
// is deep, and virtual in the scene graph's classes. The field evaluation
// asks this of every item every field. Any other object takes the full
// cast, so the answer is always the one dynamic_cast gives.
#include <typeinfo>

namespace MRV {

template <typename T, typename From>
T* exactOrDynamicCast(From* object) {
  if (!object) return nullptr;
  if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
  return dynamic_cast<T*>(object);
}

}  // namespace MRV
