/*
 * Builds one-colour PNG and JPEG files in memory for the tests, the PNG through cairo and the JPEG
 * through libjpeg, and splits a native ARGB pixel word into its channels. Each builder returns the
 * encoded bytes as a std::string and frees the surface, context or buffer it made.
 */
#pragma once

#include <cairo.h>
#include <jpeglib.h>

#include <cstdint>
#include <string>
#include <vector>

// Picture files made in the test, of one colour, as a server would send them.
inline std::string pngOf(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // SOURCE replaces the new surface's pixels with the colour, alpha included, instead of
    // blending over its transparent start, so a = 128 gives half-transparent pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // cairo calls this once per chunk of encoded PNG; each chunk is appended to the string
            // passed as the closure.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

inline std::string jpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE here keeps the quantization tables within baseline limits.
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Every scanline has the same colour, so one RGB row is filled once and written height times.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<size_t>(x) * 3] = r;
        row[static_cast<size_t>(x) * 3 + 1] = g;
        row[static_cast<size_t>(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the output buffer with malloc, so its bytes are copied into the
    // string before the buffer is freed.
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

// A pixel's channels from a premultiplied native ARGB word.
struct Channels {
    int a, r, g, b;
};
// Alpha sits in the top byte, then red, green and blue; being premultiplied, no colour channel
// exceeds alpha.
inline Channels channelsOf(uint32_t pixel) {
    return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xFF),
            static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
}
