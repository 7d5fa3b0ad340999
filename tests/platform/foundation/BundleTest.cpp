/*
 * Checks that Bundle resolves a resource or a .lproj folder only when a matching file or directory
 * really exists under its resources directory. It also checks that Bundle chooses a resources
 * directory from a flag, then a resources folder beside the executable, then a fallback.
 */
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "foundation/Bundle.h"

using foundation::Bundle;

TEST(BundleTest, FindsResourcesThatExist) {
    TemporaryFolder folder;
    auto settings = folder.write("settings.json", "{}");
    auto layout = folder.write("layouts/LoginViewController.json", "{}");
    folder.write("zh.lproj/Localizable.strings", "");
    std::filesystem::create_directories(folder.path() / "empty.lproj");
    folder.write("notafolder.lproj", "");

    Bundle bundle;
    // With no resources directory set, every lookup yields nothing.
    EXPECT_EQ(bundle.pathForResource("settings", "json"), std::nullopt);  // not set yet
    bundle.setResourcesDirectory(folder.path());
    EXPECT_EQ(bundle.resourcesDirectory(), folder.path());

    EXPECT_EQ(bundle.pathForResource("settings", "json"), settings);
    // An empty extension means the name is used whole.
    EXPECT_EQ(bundle.pathForResource("settings.json", ""), settings);
    EXPECT_EQ(bundle.pathForResource("LoginViewController", "json", "layouts"), layout);
    // Subfolders are not searched; the folder must be named.
    EXPECT_EQ(bundle.pathForResource("LoginViewController", "json"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("missing", "json"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("layouts", ""), std::nullopt);  // a folder is no resource
    EXPECT_EQ(bundle.pathForResource("", "json"), std::nullopt);

    EXPECT_EQ(bundle.lprojPath("zh"), folder.path() / "zh.lproj");
    EXPECT_EQ(bundle.lprojPath("empty"), folder.path() / "empty.lproj");
    EXPECT_EQ(bundle.lprojPath("fr"), std::nullopt);
    // The .lproj must be a directory, even an empty one; a plain file with that name does not
    // count.
    EXPECT_EQ(bundle.lprojPath("notafolder"), std::nullopt);
    EXPECT_EQ(bundle.lprojPath(""), std::nullopt);
}

TEST(BundleTest, LocateResourcesPrefersTheFlagThenTheExecutableThenTheFallback) {
    TemporaryFolder folder;
    auto flag = folder.path() / "flag";
    auto installed = folder.path() / "bin";
    auto fallback = folder.path() / "source";
    for (const auto& path : {flag, installed / "resources", fallback})
        std::filesystem::create_directories(path);
    auto executable = installed / "quorin";
    auto elsewhere = folder.path() / "other" / "quorin";

    EXPECT_EQ(Bundle::locateResources(flag, executable, fallback), flag);
    // A resources folder next to the executable counts when no flag is given.
    EXPECT_EQ(Bundle::locateResources(std::nullopt, executable, fallback), installed / "resources");
    EXPECT_EQ(Bundle::locateResources(std::nullopt, elsewhere, fallback), fallback);
    // With no flag, no folder beside the executable and no fallback, there is no answer.
    EXPECT_EQ(Bundle::locateResources(std::nullopt, elsewhere), std::nullopt);
    // A flag naming no folder is a mistake to report, not to paper over.
    EXPECT_EQ(Bundle::locateResources(folder.path() / "typo", executable, fallback), std::nullopt);
}
