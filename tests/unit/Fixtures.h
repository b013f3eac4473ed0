#pragma once
// Shared test fixtures: a fresh process context on the headless platform for every test, and the
// real main form read from the embedded form description.

#include <gtest/gtest.h>

#include <memory>

#include "FreshProcess.h"
#include "Unit1.h"
#include "ui/stream/FormLoader.h"

namespace testing_support {

class ProcessTest : public ::testing::Test {
 protected:
  ui::THeadlessPlatform& platform() { return process_.Headless(); }

  // The main form as the program builds it: window created, description read, shown.
  std::unique_ptr<TForm1> LoadMainForm() {
    auto form = std::make_unique<TForm1>();
    form->CreateWindow();
    ui::stream::ReadComponentResource(*form);
    form->Show();
    return form;
  }
  ui::THeadlessWindow& WindowOf(const ui::TForm& form) { return *platform().WindowOf(form); }

  // Goes after the forms of the derived fixtures.
  TFreshProcess process_;
};

}  // namespace testing_support
