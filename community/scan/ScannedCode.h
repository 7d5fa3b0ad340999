#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

// What a scanned code asks for. Anyone can print a code, so its text is read with care before
// anything is done with it:
//
// - longer than kMaxTextBytes, or without both words "pid" and "opr" somewhere: NotKnown;
// - not JSON that foundation::Json takes (a syntax error, bytes that are not UTF-8, nesting
//   too deep, a number beyond a double): Ignored (nothing is shown, the camera reads on);
// - JSON, but not an object, or an object whose "opr" is there but no text: NotKnown;
// - "opr" "O_D" with a usable "pid" and "did" (a text that is not empty, or a whole number):
//   OpenDoor; "O_D" without them: NotKnown;
// - any other "opr", or none at all: Product, the object passed on as it is.
struct ScannedCode {
    enum class Route { NotKnown, Ignored, OpenDoor, Product };

    // A printed code the app makes use of is a short JSON object; a QR code holds up to ~3 KB.
    static constexpr size_t kMaxTextBytes = 1024;
    static constexpr const char* kOpenDoor = "O_D";

    Route route = Route::NotKnown;
    nlohmann::json code;  // the object, for OpenDoor and Product

    static ScannedCode read(std::string_view text);
};
