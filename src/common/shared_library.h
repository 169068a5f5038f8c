#pragma once
// A shared library opened when first needed instead of linked, so that a program's start does
// not wait for it (and the libraries behind it) when most runs never use it. Kept open for the
// process's life: what it set up (libcurl's global state, ALSA's error handler) stays valid.

#include <dlfcn.h>

namespace common {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname) : handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    bool loaded() const { return handle_ != nullptr; }

    // Looks function up by name; false (and function null) when the library lacks it.
    template <class Function>
    bool bind(Function& function, const char* name) const {
        function = handle_ ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
        return function != nullptr;
    }

  private:
    void* handle_;
};

}  // namespace common
