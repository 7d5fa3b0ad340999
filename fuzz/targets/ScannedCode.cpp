// The scanned-code router: anyone can print a QR code, and its text decides whether a door
// opens or a repair form fills.
#include "community/scan/ScannedCode.h"
#include "FuzzTarget.h"
#include "foundation/Json.h"

QUORIN_FUZZ_TARGET(ScannedCode) {
    ScannedCode scanned = ScannedCode::read(input);
    using Route = ScannedCode::Route;
    switch (scanned.route) {
        case Route::OpenDoor:
            fuzz::check(foundation::Json::text(scanned.code, "opr") == ScannedCode::kOpenDoor,
                        "a door opens only for its operation");
            for (const char* key : {"pid", "did"}) {
                const auto* id = foundation::Json::member(scanned.code, key);
                fuzz::check(id && ((id->is_string() && !id->get<std::string>().empty()) ||
                                   id->is_number_integer()),
                            "a door opens only with a site and a door");
            }
            break;
        case Route::Product:
            fuzz::check(scanned.code.is_object(), "a product is an object");
            fuzz::check(!scanned.code.contains("opr") || scanned.code["opr"].is_string(),
                        "a product's operation is a text");
            break;
        case Route::NotKnown:
        case Route::Ignored:
            fuzz::check(scanned.code.is_null(), "a code that is not used is kept nowhere");
            break;
    }
    if (scanned.route != Route::NotKnown) {
        fuzz::check(input.size() <= ScannedCode::kMaxTextBytes, "a long code is not read");
    }
    // What the repair form and the door request write of it.
    if (scanned.code.is_object())
        fuzz::check(foundation::Json::serialize(scanned.code).ok(), "serialises");
}
