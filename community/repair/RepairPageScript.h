#pragma once

#include <string>

#include <nlohmann/json.hpp>

// What the repair form puts into the page behind it: the scanned product described in one
// line. The line comes from gateway data, so it enters the page as text, never as markup (its
// "<", ">", "&" and quotes are written as entities), and the script carries it as a string
// literal with quotes, backslashes, line breaks (U+2028 and U+2029 among them) and "</"
// escaped.
namespace RepairPageScript {

inline constexpr const char* kElementId = "reprotContent";

// "site floor product" from a product row; a missing or null field leaves its place empty.
std::string productLine(const nlohmann::json& product);
// The text with the five characters of markup written as entities.
std::string escapeHtml(const std::string& text);
// The text as a double-quoted script string literal.
std::string quoteForScript(const std::string& text);
// The statement that sets the element's content to `text` shown as text.
std::string setContentScript(const std::string& text);

}  // namespace RepairPageScript
