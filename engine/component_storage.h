// The memory of components: blocks cut in creation order from large chunks, so that the components the
// frame runs one after another also lie one after another, away from everything else the objects own.
// Each size has chunks of its own, so that the transforms, which a frame mostly passes over, lie apart from
// the components it calls. A freed block is kept for the next component of its size. Thread-safe; sanitizer
// builds use the global heap, so that a component used after it was freed is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

class ComponentStorage {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
};

// A base that puts a class and its subclasses in the storage: what else a frame walks in creation order
// (an act and its events, say) lies together the same way. Over-aligned types come from the heap.
class InComponentStorage {
 public:
  static void* operator new(std::size_t size) { return ComponentStorage::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { ComponentStorage::Free(block, size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
    ::operator delete(block, alignment);
  }
};

}  // namespace engine
