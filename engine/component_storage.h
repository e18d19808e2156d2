// The memory of components: blocks cut in creation order from large chunks, so that the components the
// frame runs one after another also lie one after another, away from everything else the objects own.
// Each size has chunks of its own, so that the transforms, which a frame mostly passes over, lie apart from
// the components it calls. A freed block is kept for the next component of its size. Thread-safe; sanitizer
// builds use the global heap, so that a component used after it was freed is still caught.
#pragma once

#include <cstddef>

namespace engine {

class ComponentStorage {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
};

}  // namespace engine
