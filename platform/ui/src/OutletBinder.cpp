/*
 * Turns a loaded layout into checked bindings. loadLayoutOrThrow runs LayoutLoader and rethrows
 * any failure as a LayoutBindingError. OutletBinder::bind matches the layout's named views against
 * the outlets a class declares. Any mismatch stops binding with an error naming the file and,
 * where known, the outlet's path.
 */
#include "ui/OutletBinder.h"

#include <cxxabi.h>

#include <cstdlib>

#include "ui/LayoutBindingError.h"
#include "ui/LayoutLoader.h"

namespace ui {

// Returns the raw mangled name when demangling fails.
std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return result;
}

void OutletBinder::bind(const std::string& file, const LayoutResult& layout,
                        const std::string& owner) const {
    // An outlet with no recorded path yields an empty string, so the error names only the file.
    auto pathOf = [&layout](const std::string& outlet) {
        auto it = layout.outletPaths.find(outlet);
        return it == layout.outletPaths.end() ? std::string() : it->second;
    };
    for (const auto& [outlet, view] : layout.outlets) {
        auto declared = outlets_.find(outlet);
        if (declared == outlets_.end()) {
            throw LayoutBindingError(file, pathOf(outlet),
                                     "outlet \"" + outlet + "\" is not declared by " + owner);
        }
        if (!declared->second.bind(view)) {
            throw LayoutBindingError(file, pathOf(outlet),
                                     "outlet \"" + outlet + "\" is a " + view->typeName() +
                                         " but " + owner + " declares it as " +
                                         declared->second.typeName);
        }
    }
    // A second pass is needed because the first only visits outlets the file has; a declared
    // outlet that the file lacks is reported with no path.
    for (const auto& [outlet, declared] : outlets_) {
        if (!layout.outlets.count(outlet)) {
            throw LayoutBindingError(
                file, "",
                "outlet \"" + outlet + "\" declared by " + owner + " is missing from the file");
        }
    }
}

LayoutResult loadLayoutOrThrow(const std::string& file) {
    auto loaded = LayoutLoader::load(file);
    if (!loaded) {
        const auto& error = loaded.error();
        // A line of 0 or less means no position is known, so the location stays empty.
        std::string where = error.line > 0 ? "line " + std::to_string(error.line) : "";
        throw LayoutBindingError(error.file.empty() ? file : error.file, where, error.reason);
    }
    return std::move(loaded.value());
}

}  // namespace ui
