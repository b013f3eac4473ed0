#pragma once
// Setting and clearing environment variables in a test, on POSIX systems and on Windows (where a
// variable set to the empty string is removed).

#include <cstdlib>

namespace testing_support {

// Sets `name` to `value`, or removes it when `value` is null.
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

}  // namespace testing_support
