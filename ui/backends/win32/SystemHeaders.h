#pragma once
// <windows.h> as the backend includes it: without its min and max macros, and without the macro
// CreateWindow, which would rename TForm::CreateWindow wherever the form's header comes after it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef CreateWindow
