/*
 * Answers requests under the static prefix. Uploaded pictures are looked up first by full path.
 * Otherwise the rest of the path is checked segment by segment, joined to the root folder, checked
 * again after links are resolved, and read up to kMaxFileBytes. Every refusal or failure answers
 * the same plain 404, and the content type comes from the file's extension.
 */
#include "StaticFiles.h"

#include <algorithm>
#include <cctype>

#include "FileReader.h"

namespace gateway {

namespace {

// 8u << 20 is 8 MiB, the largest size passed to readWholeFile.
constexpr std::size_t kMaxFileBytes = 8u << 20;

StaticFiles::Answer notFound() {
    return {404, "not found\n", "text/plain; charset=utf-8"};
}

// Only plain names below the root: no "..", ".", empty segments, backslashes or NULs.
bool safeRelativePath(const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos ||
        relative.find('\\') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // The loop runs once past the last slash, so a trailing slash yields an empty final segment
    // and is refused; for example, "a//b" and "img/" both fail.
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        std::string segment = relative.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::string StaticFiles::contentTypeFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The extension is lowercased before the comparisons below, so ".PNG" matches ".png".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gif") return "image/gif";
    if (extension == ".svg") return "image/svg+xml";
    if (extension == ".html" || extension == ".htm") return "text/html; charset=utf-8";
    if (extension == ".css") return "text/css; charset=utf-8";
    if (extension == ".json") return "application/json; charset=utf-8";
    if (extension == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

StaticFiles::Answer StaticFiles::serve(const std::string& path) const {
    std::string prefix = kPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0) return notFound();
    // Uploads are checked before the path rules, so their generated paths are answered from memory
    // even though no such file exists on disk.
    if (auto upload = uploads_.find(path)) return {200, upload->bytes, upload->contentType};

    std::string relative = path.substr(prefix.size());
    if (!safeRelativePath(relative)) return notFound();
    std::error_code error;
    std::filesystem::path file = root_ / relative;
    // Symbolic links must not lead out of the folder either.
    auto canonicalRoot = std::filesystem::weakly_canonical(root_, error);
    auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) return notFound();
    auto [rootEnd, fileIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(),
                                           canonicalFile.begin(), canonicalFile.end());
    if (rootEnd != canonicalRoot.end()) return notFound();
    // Directories and missing files are refused here.
    if (!std::filesystem::is_regular_file(canonicalFile, error) || error) return notFound();
    auto content = readWholeFile(canonicalFile, kMaxFileBytes);
    if (!content) return notFound();
    return {200, std::move(content).value(), contentTypeFor(canonicalFile)};
}

}  // namespace gateway
