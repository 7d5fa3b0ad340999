/*
 * Turns a JSON layout into a view tree, or into an error naming the element at fault. Builder
 * walks the elements depth first. For each one it makes the view by type from the view factory and
 * applies each property through the factory's setter. It records "name" as an outlet, "delegate"
 * and "dataSource" as connections to the owner, and "action" (with an optional "event") as a
 * control action, then builds the subviews in order. The first problem stops the walk. load()
 * reads a file, parse() parses ordered JSON, and build() runs the Builder.
 */
#include "ui/LayoutLoader.h"

#include <set>

#include "foundation/Files.h"
#include "foundation/Json.h"
#include "ui/Resources.h"

namespace ui {

namespace {

struct Failure {
    std::string path;
    std::string problem;
};

// The root element has an empty path, which is printed as "root".
std::string shown(const std::string& path) {
    return path.empty() ? "root" : path;
}

class Builder {
public:
    explicit Builder(LayoutResult& result) : result_(result) {}

    // Builds the element and its subviews; on failure `failure_` says where and why.
    std::shared_ptr<View> element(const LayoutJson& json, const std::string& path) {
        if (!json.is_object()) return fail(path, "an element must be a JSON object");
        auto type = json.find("type");
        if (type == json.end()) return fail(path, "the element has no \"type\"");
        if (!type->is_string()) return fail(path, "\"type\" must be a text");
        const auto& typeName = type->get_ref<const std::string&>();
        auto& factory = ViewFactory::shared();
        if (!factory.hasType(typeName)) return fail(path, "unknown type \"" + typeName + "\"");
        auto view = factory.make(typeName);
        if (!view) return fail(path, "type \"" + typeName + "\" made no view");

        // These three keys are only noted during the loop and handled after it. That way the
        // action is checked once every property is set, and subviews are added after the parent is
        // configured.
        const LayoutJson* subviews = nullptr;
        const LayoutJson* action = nullptr;
        const LayoutJson* event = nullptr;
        for (const auto& [key, value] : json.items()) {
            if (key == "type") continue;
            if (key == "subviews") {
                subviews = &value;
            } else if (key == "action") {
                action = &value;
            } else if (key == "event") {
                event = &value;
            } else if (key == "name") {
                if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                    return fail(path, "\"name\" must be a non-empty text");
                }
                const auto& name = value.get_ref<const std::string&>();
                // Names are unique across the whole layout. The message points to the element that
                // took the name first.
                if (result_.outlets.count(name)) {
                    return fail(path, "the name \"" + name + "\" is already used by " +
                                          shown(result_.outletPaths[name]));
                }
                view->setName(name);
                result_.outlets[name] = view;
                result_.outletPaths[name] = shown(path);
            } else if (key == "delegate" || key == "dataSource") {
                // Only the string "owner" is accepted. The connection keeps the view, the key and
                // the element's path.
                if (value != "owner") {
                    return fail(path, "\"" + key + "\" must be \"owner\" (the file's owner)");
                }
                result_.connections.push_back({view, key, shown(path)});
            } else {
                const auto* setter = factory.findProperty(typeName, key);
                if (!setter) {
                    return fail(path, "unknown property \"" + key + "\" for a " + typeName);
                }
                // A setter returns a problem text for a bad value and nothing on success.
                if (auto problem = (*setter)(*view, value)) {
                    return fail(path, "property \"" + key + "\": " + *problem);
                }
            }
        }

        // An event only qualifies an action, so an event on its own is an error.
        if (event && !action) return fail(path, "\"event\" without an \"action\"");
        if (action) {
            auto control = std::dynamic_pointer_cast<Control>(view);
            if (!control) {
                return fail(path, "\"action\" on a " + typeName + ", which is not a control");
            }
            if (!action->is_string() || action->get_ref<const std::string&>().empty()) {
                return fail(path, "\"action\" must be a non-empty text");
            }
            // Without an event, the control's own primary event is used.
            ControlEvent when = control->primaryActionEvent();
            if (event) {
                auto named = event->is_string() ? controlEventFromName(event->get<std::string>())
                                                : std::nullopt;
                if (!named) return fail(path, "\"event\" must name a control event");
                when = *named;
            }
            result_.actions.push_back({control, action->get<std::string>(), when, shown(path)});
        }

        if (subviews) {
            if (!subviews->is_array()) return fail(path, "\"subviews\" must be a list");
            for (size_t i = 0; i < subviews->size(); ++i) {
                std::string childPath =
                    (path.empty() ? "" : path + ".") + "subviews[" + std::to_string(i) + "]";
                auto child = element((*subviews)[i], childPath);
                // A failed child fails the whole tree, and failure_ already holds that child's
                // path. Outlets and actions recorded so far stay in result_, but build returns
                // only the error.
                if (!child) return nullptr;
                view->addSubview(child);
            }
        }
        return view;
    }

    const Failure& failure() const { return failure_; }

private:
    std::shared_ptr<View> fail(const std::string& path, std::string problem) {
        failure_ = {shown(path), std::move(problem)};
        return nullptr;
    }

    LayoutResult& result_;
    Failure failure_;
};

}  // namespace

foundation::Result<LayoutResult> LayoutLoader::build(const LayoutJson& element,
                                                     const std::string& fileName) {
    LayoutResult result;
    Builder builder(result);
    result.root = builder.element(element, "");
    if (!result.root) {
        // The error's line is 0. Its place is given by the element path in the reason, such as
        // "subviews[1]: unknown type".
        return foundation::Error{fileName, 0,
                                 builder.failure().path + ": " + builder.failure().problem};
    }
    return result;
}

foundation::Result<LayoutResult> LayoutLoader::parse(const std::string& text,
                                                     const std::string& fileName) {
    auto json = foundation::Json::parseOrdered(text);
    if (!json) {
        // The parser's own error is kept, with the file name set and "malformed JSON: " put before
        // its reason.
        foundation::Error error = json.error();
        error.file = fileName;
        error.reason = "malformed JSON: " + error.reason;
        return error;
    }
    return build(*json, fileName);
}

foundation::Result<LayoutResult> LayoutLoader::load(const std::filesystem::path& file) {
    auto text = foundation::Files::read(file, kMaxFileBytes);
    // Read errors pass through unchanged.
    if (!text) return text.error();
    return parse(*text, file.string());
}

std::filesystem::path LayoutLoader::pathForName(const std::string& className) {
    return Resources::layoutsDirectory() / (className + ".json");
}

bool LayoutLoader::exists(const std::string& className) {
    // With the error code, is_regular_file returns false instead of throwing when the path can't
    // be checked.
    std::error_code error;
    return std::filesystem::is_regular_file(pathForName(className), error);
}

foundation::Result<LayoutResult> LayoutLoader::loadNamed(const std::string& className) {
    return load(pathForName(className));
}

}  // namespace ui
