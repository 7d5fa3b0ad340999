/*
 * Checks web::isPictureFile on file names: a png, jpg or jpeg ending in any letter case counts,
 * also after a directory; other endings, a bare ending, or an ending on a directory do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/PictureFile.h"

TEST(PictureFileTest, PngAndJpegByTheirNamesInAnyCase) {
    struct Case {
        std::string file;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"a.png", true},  {"b.JPG", true},         {"photos/c.JpEg", true}, {"d.jpg", true},
        {"e.gif", false}, {"png", false},          {"f.png.txt", false},    {"g.jpe", false},
        {".png", false},  {"photos.png/h", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::isPictureFile(c.file), c.picture) << c.file;
    }
}
