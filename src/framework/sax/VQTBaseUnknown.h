#pragma once
// Reference-counted components and the handles (`_var`) that hold them.
//
// A component is created with `new` and starts with one reference, owned by
// its creator. AddRef takes one more; Release gives one back and destroys the
// component when the last one goes. A handle VQTVar<T> holds one reference
// for as long as it points to the component: copying a handle adds one,
// destroying or resetting it gives it back.
//
// A creator that hands its own reference to a handle uses VQTVar<T>::Adopt;
// building a handle from a plain pointer (a cast) adds a reference, so the
// creator still holds its own and must Release it. A component that lives on
// the stack or as a member is never released by its owner: handles may still
// point to it while it lives, and it is never deleted through them.

#include <cassert>
#include <utility>

class VQTBaseUnknown {
 public:
  VQTBaseUnknown() = default;
  virtual ~VQTBaseUnknown() = default;
  VQTBaseUnknown(const VQTBaseUnknown&) = delete;
  VQTBaseUnknown& operator=(const VQTBaseUnknown&) = delete;

  // Takes one more reference; returns the new count.
  int AddRef() { return ++m_refCount; }
  // Gives one reference back; the component is deleted when none is left.
  // Returns the remaining count (0: the component is gone).
  int Release() {
    assert(m_refCount > 0);
    int left = --m_refCount;
    if (left == 0) delete this;
    return left;
  }
  int GetRefCount() const { return m_refCount; }

 private:
  int m_refCount = 1;
};

// Handle holding one reference on a component of type T (or of a type
// derived from it).
template <class T>
class VQTVar {
 public:
  VQTVar() = default;
  // A cast of a component gives a handle: adds a reference (null gives an
  // unset handle).
  VQTVar(T* component) : m_component(component) {  // NOLINT: the cast is the intended use
    if (m_component) m_component->AddRef();
  }
  // Takes over the reference the caller holds on `component` (a freshly
  // created one), without adding one.
  static VQTVar Adopt(T* component) {
    VQTVar handle;
    handle.m_component = component;
    return handle;
  }

  VQTVar(const VQTVar& other) : VQTVar(other.m_component) {}
  VQTVar(VQTVar&& other) noexcept : m_component(std::exchange(other.m_component, nullptr)) {}
  // A handle on a derived interface converts to a handle on its base.
  template <class U>
  VQTVar(const VQTVar<U>& other) : VQTVar(static_cast<T*>(other.Get())) {}  // NOLINT

  VQTVar& operator=(VQTVar other) noexcept {
    std::swap(m_component, other.m_component);
    return *this;
  }
  ~VQTVar() { Reset(); }

  // Gives the reference back; the handle is unset afterwards.
  void Reset() {
    if (T* held = std::exchange(m_component, nullptr)) held->Release();
  }

  bool IsNull() const { return m_component == nullptr; }
  explicit operator bool() const { return m_component != nullptr; }
  T* Get() const { return m_component; }
  T* operator->() const {
    assert(m_component);
    return m_component;
  }
  T& operator*() const {
    assert(m_component);
    return *m_component;
  }

 private:
  T* m_component = nullptr;
};
