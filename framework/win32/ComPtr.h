// An owning pointer to a COM interface: one reference, released when the
// pointer goes or is reset. And the reference count of our own COM objects.
#pragma once

#include <objbase.h>

namespace fxwin32 {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  static ComPtr Adopt(T* p) {
    ComPtr ptr;
    ptr.m_p = p;
    return ptr;
  }
  ComPtr(ComPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      m_p = other.m_p;
      other.m_p = nullptr;
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

  // For functions that hand out a new reference.
  T** Put() {
    Reset();
    return &m_p;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  void Reset() {
    if (m_p != nullptr) {
      T* p = m_p;
      m_p = nullptr;  // cleared first: Release can call back into the owner
      p->Release();
    }
  }

  template <class U>
  HRESULT QueryInterface(REFIID iid, ComPtr<U>& out) const {
    if (m_p == nullptr) return E_POINTER;
    return m_p->QueryInterface(iid, out.PutVoid());
  }

 private:
  T* m_p = nullptr;
};

// The reference count of a COM object of ours, which starts with the one
// reference its creator holds; the object deletes itself when the last goes.
class ReferenceCount {
 public:
  ULONG Add() { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
  template <class T>
  ULONG Release(T* self) {
    const LONG count = InterlockedDecrement(&m_count);
    if (count == 0) delete self;
    return static_cast<ULONG>(count);
  }

 private:
  LONG m_count = 1;
};

}  // namespace fxwin32
