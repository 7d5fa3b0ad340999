#pragma once

#include <filesystem>
#include <string>

#include "UploadStore.h"

namespace gateway {

// The pictures and pages under "/static/": files of the static folder, and the pictures members
// uploaded. Paths that climb out of the folder, or name nothing, answer 404.
class StaticFiles {
public:
    static constexpr const char* kPrefix = "/static/";

    StaticFiles(std::filesystem::path root, const UploadStore& uploads)
        : root_(std::move(root)), uploads_(uploads) {}

    struct Answer {
        int status = 404;
        std::string body;
        std::string contentType = "text/plain; charset=utf-8";
    };

    // The request's path, already percent-decoded, starting with kPrefix.
    Answer serve(const std::string& path) const;

    static std::string contentTypeFor(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
    const UploadStore& uploads_;
};

}  // namespace gateway
