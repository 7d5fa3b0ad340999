/*
 * Gives memory back to the system. glibc's malloc_trim first returns freed heap. Then each
 * private, non-writable mapping of a font file listed in /proc/self/maps is told to drop its pages
 * with MADV_DONTNEED; being unmodified file pages, they are read back from the file when touched
 * again.
 */
#include "render/IdleMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace render {

namespace {

bool isFontFile(std::string path) {
    // Works on a lowercased copy, so ".TTF" matches as well.
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* extension : {".ttf", ".otf", ".ttc", ".otc"}) {
        std::string end(extension);
        if (path.size() >= end.size() &&
            path.compare(path.size() - end.size(), end.size(), end) == 0) {
            return true;
        }
    }
    return false;
}

// Drops this process's hold on the pages of read-only font file mappings: the file is the
// same when a page is read again.
void releaseFontPages() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // "start-end perms offset dev inode path"
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        // Needs permissions like "r--p": the second character '-' for not writable and the fourth
        // 'p' for private.
        if (perms.size() < 4 || perms[1] != '-' || perms[3] != 'p' || !isFontFile(path)) continue;
        uintptr_t start = 0, end = 0;
        const char* text = range.data();
        const char* stop = text + range.size();
        auto first = std::from_chars(text, stop, start, 16);
        // A range that is not two hex numbers joined by '-' is skipped. "7f00a000-7f00c000" gives
        // 0x2000 bytes.
        if (first.ec != std::errc() || first.ptr == stop || *first.ptr != '-') continue;
        if (std::from_chars(first.ptr + 1, stop, end, 16).ec != std::errc()) continue;
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
}

}  // namespace

void releaseIdleMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    releaseFontPages();
}

}  // namespace render
