/*
 * Draws QR codes into frames of one luma byte per pixel and decodes them back, checking that the
 * text returns unchanged. Text too long for a code, or too large for the frame asked for, gives no
 * frame. Frames without a code, or with fewer pixels than their size, decode to nothing. A frame
 * also survives conversion to a bitmap and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/BarcodeDecoder.h"
#include "camera/QrCodeDrawing.h"

using camera::BarcodeDecoder;
using camera::BarcodeSymbol;
using camera::QrCodeDrawing;

// What a printed code carries comes back from a drawn frame byte for byte.
TEST(QrCodeTest, ADrawnCodeDecodesToTheTextItCarries) {
    BarcodeDecoder decoder;
    const std::string texts[] = {
        R"({"pid":"P1101","did":"D01","opr":"O_D"})",
        R"({"pid":"P1101","did":"3F-A01","opr":"R","name":"打印机"})",
        "https://example.com/a?b=c&d=e",
        std::string(900, 'x'),
    };
    for (const std::string& text : texts) {
        auto frame = QrCodeDrawing::draw(text);
        ASSERT_TRUE(frame) << text;
        // Without a size, draw makes a 640 × 480 frame.
        EXPECT_EQ(frame->width, 640);
        EXPECT_EQ(frame->height, 480);
        auto symbols = decoder.decode(*frame);
        ASSERT_EQ(symbols.size(), 1u) << text;
        EXPECT_EQ(symbols[0], (BarcodeSymbol{"QR-Code", text}));
    }
}

TEST(QrCodeTest, WhatCannotBeDrawnOrHoldsNoCodeGivesNothing) {
    EXPECT_FALSE(QrCodeDrawing::draw(std::string(8000, 'x'))) << "more than a QR code holds";
    EXPECT_FALSE(QrCodeDrawing::draw(std::string(2000, 'x'), 64, 64)) << "no room for it";

    BarcodeDecoder decoder;
    camera::Frame blank{640, 480, std::vector<uint8_t>(640 * 480, 255)};
    EXPECT_TRUE(decoder.decode(blank).empty());
    EXPECT_TRUE(decoder.decode(camera::Frame{}).empty()) << "an invalid frame";
    camera::Frame torn{640, 480, std::vector<uint8_t>(10, 0)};
    EXPECT_TRUE(decoder.decode(torn).empty()) << "fewer pixels than its size";
}

TEST(QrCodeTest, AFrameSurvivesTheTripThroughAPreviewPicture) {
    auto frame = QrCodeDrawing::draw("round trip");
    ASSERT_TRUE(frame);
    auto bitmap = frame->toBitmap();
    ASSERT_TRUE(bitmap);
    auto back = camera::Frame::fromBitmap(*bitmap);
    EXPECT_EQ(back.luma, frame->luma);
}

namespace camera {
// Lets gtest print a symbol as its type and quoted text when a comparison fails; it sits in the
// camera namespace so lookup by the argument's namespace finds it.
void PrintTo(const BarcodeSymbol& symbol, std::ostream* out) {
    *out << symbol.type << " \"" << symbol.data << "\"";
}
}  // namespace camera
