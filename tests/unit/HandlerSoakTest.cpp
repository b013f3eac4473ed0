// The soak of user code (tests/soak/HandlerSoak.h) as a bounded test: every input of its fuzzing
// corpus, then inputs from a fixed pseudo-random sequence.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "../soak/HandlerSoak.h"

namespace {

// Feeds byte strings to soak::THandlerSoak::Run and reports a failure whenever it returns a value,
// which is the message printed. One test takes the strings from the files of SOAK_CORPUS_DIR, read
// here in binary so that no byte is translated, the other from a seeded generator.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HandlerSoakTest, EveryInputOfTheCorpusKeepsTheInvariants) {
  const std::filesystem::path corpus = SOAK_CORPUS_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
    if (const auto broken = soak::THandlerSoak::Run(bytes))
      ADD_FAILURE() << entry.path().filename() << ": " << *broken;
    ++inputs;
  }
  // Without this count an empty directory would pass, having checked nothing.
  EXPECT_GT(inputs, 0) << "the corpus is empty";
}

TEST(HandlerSoakTest, RandomProgramsKeepTheInvariants) {
  // The constant seed repeats the sequence, so a reported run number leads back to its input.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> byte(0, 255), length(16, 3000);
  for (int run = 0; run < 60; ++run) {
    std::vector<std::uint8_t> bytes(length(random));
    for (std::uint8_t& b : bytes) b = std::uint8_t(byte(random));
    if (const auto broken = soak::THandlerSoak::Run(bytes)) {
      ADD_FAILURE() << "run " << run << " (" << bytes.size() << " bytes): " << *broken;
      return;
    }
  }
}

}  // namespace
