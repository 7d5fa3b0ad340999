/*
 * Two scope-bound helpers for tests: TemporaryFolder makes an empty folder and removes it with its
 * contents on destruction, and ScopedEnvironment sets or removes one environment variable and
 * restores its earlier value on destruction. Neither can be copied, so only one object undoes each
 * change.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // Shared by every instance, so each folder in a process gets its own number even across
        // threads; the process id keeps separate test processes apart, e.g.
        // quorin-foundation-4242-1 for the second folder of process 4242.
        static std::atomic<int> counter{0};
        path_ =
            std::filesystem::temp_directory_path() /
            ("quorin-foundation-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears anything left under the same name by an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code code;
        // The error_code form keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, code);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, const std::string& contents) const {
        auto file = path_ / name;
        // Lets `name` hold subfolders, such as "data/a.json".
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
        // Rereads TZ so a scoped time zone takes effect for local-time conversions; the destructor
        // does the same after restoring.
        tzset();
    }
    // With nullopt, removes it.
    ScopedEnvironment(const std::string& name, const std::optional<std::string>& value)
        : ScopedEnvironment(name.c_str(), value ? value->c_str() : nullptr) {}
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
        tzset();
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    // Empty when the variable was unset before, so the destructor unsets it again.
    std::optional<std::string> old_;
};
