// The parts of the C++ run-time the program replaces to stay small. The
// program throws nothing and catches nothing, so running out of memory ends
// it at once; and an unexpected end needs no demangled names on a machine
// without a console. Left to the run-time, these two bring in its exception
// machinery and its whole printf implementation, a third of the program.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
