#pragma once
// Shared test fixtures: a fresh process (headless platform, application object, class registry)
// for every test, and the real main form read from the embedded form description.

#include <gtest/gtest.h>

#include <memory>

#include "Unit1.h"
#include "ui/application/Application.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/stream/FormLoader.h"

namespace testing_support {

class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() {
    auto platform = std::make_unique<ui::THeadlessPlatform>();
    platform_ = platform.get();
    ui::InitializeProcess(std::move(platform), "Brindlow");
  }
  ~ProcessTest() override { ui::FinalizeProcess(); }

  ui::THeadlessPlatform& platform() { return *platform_; }

  // The main form as the program builds it: window created, description read, shown.
  std::unique_ptr<TForm1> LoadMainForm() {
    auto form = std::make_unique<TForm1>();
    form->CreateWindow();
    ui::stream::ReadComponentResource(*form);
    form->Show();
    return form;
  }
  ui::THeadlessWindow& WindowOf(const ui::TForm& form) { return *platform_->WindowOf(form); }

 private:
  ui::THeadlessPlatform* platform_;
};

}  // namespace testing_support
