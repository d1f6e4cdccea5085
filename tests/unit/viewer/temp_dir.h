#pragma once
// A test that runs in a fresh empty directory of its own: the viewer looks
// for its page files in the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "viewer/page_file.h"

class InTempDir : public testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "rootwise-viewer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    ClosePageFile();  // a run cut short by the end of its script leaves it open
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};
