// The memory of components: blocks cut in creation order from large chunks, so that the components the
// frame runs one after another also lie one after another, away from everything else the objects own.
// Each type made through NewInStorage (each size, for the others) has chunks of its own, so that the
// transforms, which a frame mostly passes over, lie apart from the components it calls, and a pass that calls
// one type reads no other between them. A freed block is kept for the next component of its size.
// Thread-safe; sanitizer builds use the global heap, so that a component used after it was freed is still
// caught.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

// A sanitizer sees a block used after it was freed only when the block goes back to the heap.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENGINE_COMPONENTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ENGINE_COMPONENTS_ON_HEAP 1
#endif
#endif

namespace engine {

class ComponentStorage {
 public:
#ifdef ENGINE_COMPONENTS_ON_HEAP
  static constexpr bool kPooled = false;
#else
  static constexpr bool kPooled = true;
#endif

  // Where the new blocks of one type are cut from. Types of one size share their freed blocks, but each
  // type cuts new ones from chunks of its own, so that a pass that calls one type of two of a size (an
  // update's counters, a late update's followers) does not read the other's blocks between them.
  struct TypeRun {
    std::byte* next = nullptr;
    std::size_t left = 0;
    std::size_t chunkBytes = 0;  // of the last chunk: a type's chunks grow from small ones
    std::size_t blockSize = 0;   // of the type, once a block was cut; large types come from the heap
  };
  template <class T>
  static TypeRun& RunOf() {
    static TypeRun run;
    return run;
  }

  static void* Allocate(std::size_t size);
  static void* Allocate(std::size_t size, TypeRun& run);
  static void Free(void* block, std::size_t size);
  // Frees a block of the run whose object was never constructed.
  static void Free(void* block, TypeRun& run);
};

// A base that puts a class and its subclasses in the storage: what else a frame walks in creation order
// (an act and its events, say) lies together the same way. Over-aligned types come from the heap.
class InComponentStorage {
 public:
  static void* operator new(std::size_t size) { return ComponentStorage::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { ComponentStorage::Free(block, size); }
  // new (ComponentStorage::RunOf<T>()) T(...): see NewInStorage.
  static void* operator new(std::size_t size, ComponentStorage::TypeRun& run) {
    return ComponentStorage::Allocate(size, run);
  }
  static void operator delete(void* block, ComponentStorage::TypeRun& run) {
    ComponentStorage::Free(block, run);
  }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
    ::operator delete(block, alignment);
  }
};

// A T in the blocks of its own type; an over-aligned T comes from the heap, as with plain new.
template <class T, class... Args>
T* NewInStorage(Args&&... args) {
  if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    return new T(std::forward<Args>(args)...);
  } else {
    return new (ComponentStorage::RunOf<T>()) T(std::forward<Args>(args)...);
  }
}

}  // namespace engine
