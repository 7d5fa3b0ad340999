#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// A layout file that does not fit its controller: an unknown element type or property, an outlet
// or action the controller does not declare, a declared outlet the file lacks, or an outlet of
// the wrong type. It is thrown while the controller's view loads, as a layout compiler would
// refuse to build: the message names the file and the element's path ("subviews[1]").
class LayoutBindingError : public std::runtime_error {
public:
    LayoutBindingError(std::string file, std::string path, const std::string& problem)
        : std::runtime_error(describe(file, path, problem)),
          file_(std::move(file)),
          path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    static std::string describe(const std::string& file, const std::string& path,
                                const std::string& problem) {
        return file + (path.empty() ? "" : ": " + path) + ": " + problem;
    }
    std::string file_;
    std::string path_;
};

}  // namespace ui
