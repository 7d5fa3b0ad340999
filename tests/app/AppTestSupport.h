/*
 * Gives each test a scratch folder under the system temp directory that lasts as long as the
 * TempFolder object, with a helper that writes text files into it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TestFolders.h"  // ScopedEnvironment

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // Named from the process id and the test name, for example quorin-app-4242-SomeTest, so
        // that no two processes or tests share one.
        path_ = std::filesystem::temp_directory_path() /
                ("quorin-app-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same name is emptied first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        auto file = path_ / name;
        // Any file of that name is overwritten; the stream closes at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};
