// The settings file (foundation::SettingsFile) and the app's settings in it (AppSettings):
// a file a person names with --settings, holding the OAuth client's secret.
#include <fstream>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "core/config/AppSettings.h"
#include "foundation/Json.h"
#include "foundation/SettingsFile.h"

QUORIN_FUZZ_TARGET(Settings) {
    // The file is truncated so that nothing of the previous input remains, and written in binary
    // so the bytes stay exactly as they came.
    auto file = fuzz::scratchFolder() / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), input.size());

    auto values = foundation::SettingsFile::read(file);
    auto parsed = foundation::Json::parse(input);
    // Reading must succeed exactly when Json::parse gives an object; arrays, scalars and bad text
    // are all refused.
    fuzz::check(values.ok() == (parsed.ok() && parsed->is_object()),
                "a settings file is read when it holds one JSON object");
    auto settings = AppSettings::load(file);
    if (!values) {
        fuzz::check(!settings.ok(), "settings come only from a file that was read");
        fuzz::check(values.error().file == file.string(), "an error names the file");
        fuzz::checkNamesNothingOf(values.error().reason, "an error names where, not what");
        return;
    }
    // Building settings from the values already read must succeed or fail just as loading from the
    // file did.
    auto fromValues = AppSettings::fromJson(*values, file.string());
    fuzz::check(fromValues.ok() == settings.ok(), "a file's settings are its values' settings");
    if (!settings) {
        // The host is named as it is written; the client secret (the marker in the seeds) never.
        auto host = foundation::Json::text(*values, "gateway_host").value_or("");
        // If the host itself carries the marker, the reason may quote the host, so the check that
        // the reason names nothing is skipped only then.
        if (!fuzz::holdsMarker(host)) {
            fuzz::checkNamesNothingOf(settings.error().reason, "an error never quotes a secret",
                                      false);
        }
        return;
    }
    const AppSettings& app = **settings;
    // Each of these seven texts must be non-empty once the settings have loaded.
    for (const std::string* text :
         {&app.gatewayHost(), &app.oauthClientId(), &app.oauthClientSecret(),
          &app.oauthRedirectUri(), &app.wechatAppId(), &app.urlScheme(), &app.walletShowUrl()}) {
        fuzz::check(!text->empty(), "every setting the app needs is there");
    }
    fuzz::check(!AppSettings::gatewayHostProblem(app.gatewayHost()), "the host is a host");
    // A key the file sets to null must read as absent through app.value; every other key must read
    // back equal to the file's value.
    for (const auto& [key, value] : values->items()) {
        fuzz::check(value.is_null() ? !app.value(key) : app.value(key) == value,
                    "every key of the file is kept");
    }
}
