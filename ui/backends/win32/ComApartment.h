#pragma once
// COM for the GUI thread, as a single-threaded apartment, for as long as the object lives. The
// thread may already be in an apartment of another kind (a host that initialised it first): the
// program then goes on in that one and uninitialises nothing it did not initialise.

#include "ui/backends/win32/SystemHeaders.h"

#include <objbase.h>

namespace ui::win32 {

class TComApartment {
 public:
  TComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TComApartment() {
    // S_FALSE (already initialised as such) counts too and must be balanced as well.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

  // S_OK, S_FALSE, or the failure (RPC_E_CHANGED_MODE: the thread is multi-threaded already).
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace ui::win32
