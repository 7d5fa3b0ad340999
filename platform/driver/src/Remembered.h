#pragma once

// What a script remembers as it plays: the command that keeps a text, and the word that stands
// for it later ("$NAME").

#include <optional>
#include <string>

#include "driver/ScriptCommand.h"

namespace driver {

inline constexpr const char* kRemember = "remember";

// NAME, for an argument written `$NAME`.
inline std::optional<std::string> rememberedName(const ScriptArgument& argument) {
    if (argument.kind != ScriptArgument::Kind::Word || argument.value.size() < 2 ||
        argument.value[0] != '$') {
        return std::nullopt;
    }
    return argument.value.substr(1);
}

}  // namespace driver
