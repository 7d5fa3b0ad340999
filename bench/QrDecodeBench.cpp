// Decoding camera frames: how many 640 x 480 frames a second the scanner's decoder (zbar's image
// scanner, as the reader view uses it) gets through on one core, against the zbarimg tool on
// the same pictures written as PNG files. The frames hold door and desk codes as a camera sees
// them: the code at a different place and size in each, on grey paper with some noise, plus a
// frame now and then with no code at all. The goal is 30 frames a second or more.
//
//   bench_qr [FRAMES] [SECONDS]   (default: 60 frames, decoded round and round for 3 s)
#include <cairo.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "camera/BarcodeDecoder.h"
#include "camera/QrCodeDrawing.h"

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// A frame as a phone held over a printed code sees it: the code drawn at `size` and placed at
// (x, y) on grey paper, dark parts not quite black, and noise on every pixel.
camera::Frame cameraFrame(const std::string& text, int size, int x, int y, std::mt19937& random) {
    camera::Frame frame{640, 480, std::vector<uint8_t>(640 * 480, 0)};
    std::uniform_int_distribution<int> noise(-18, 18);
    auto code = text.empty() ? std::nullopt : camera::QrCodeDrawing::draw(text, size, size);
    for (int row = 0; row < 480; ++row) {
        for (int column = 0; column < 640; ++column) {
            int level = 190;
            if (code && column >= x && column < x + size && row >= y && row < y + size) {
                level = code->luma[(row - y) * size + (column - x)] ? 205 : 45;
            }
            level += noise(random);
            frame.luma[row * 640 + column] = static_cast<uint8_t>(std::clamp(level, 0, 255));
        }
    }
    return frame;
}

void writePng(const camera::Frame& frame, const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < 480; ++row) {
        auto* pixel = reinterpret_cast<uint32_t*>(data + row * stride);
        for (int column = 0; column < 640; ++column) {
            uint32_t y = frame.luma[row * 640 + column];
            pixel[column] = (y << 16) | (y << 8) | y;
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// Runs zbarimg on the files; answers its time, or a negative number when it could not run.
double timeZbarimg(const std::vector<std::filesystem::path>& files, bool qrCodesOnly,
                   int* decoded) {
    std::vector<std::string> arguments = {"zbarimg", "-q", "--raw", "-Sqrcode.binary"};
    if (qrCodesOnly) {
        arguments.push_back("-Sdisable");
        arguments.push_back("-Sqrcode.enable");
    }
    for (const auto& file : files) arguments.push_back(file.string());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    auto start = Steady::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        // zbarimg's image library complains of a missing system bus: only its codes matter.
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        execvp("zbarimg", argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    *decoded = 0;
    for (char c : out) *decoded += c == '\n';
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int frameCount = argc > 1 ? std::atoi(argv[1]) : 60;
    double seconds = argc > 2 ? std::atof(argv[2]) : 3;
    if (frameCount < 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: bench_qr [FRAMES] [SECONDS]\n");
        return 2;
    }

    // One core for everything measured, zbarimg (a child, which inherits it) included.
    cpu_set_t oneCore;
    CPU_ZERO(&oneCore);
    CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &oneCore);
    if (sched_setaffinity(0, sizeof oneCore, &oneCore) != 0) {
        std::fprintf(stderr, "could not keep to one core; the numbers may use more\n");
    }

    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> sizes(180, 400);
    std::vector<camera::Frame> frames;
    int withCode = 0;
    for (int i = 0; i < frameCount; ++i) {
        std::string text;
        if (i % 10 != 9) {  // every tenth frame shows no code
            text = i % 2 ? R"({"pid":"P1101","did":"D0)" + std::to_string(i % 9 + 1) +
                               R"(","opr":"O_D"})"
                         : R"({"pid":"P1101","did":"3F-A)" + std::to_string(i) + R"(","opr":"R"})";
            ++withCode;
        }
        int size = sizes(random);
        std::uniform_int_distribution<int> xs(0, 640 - size), ys(0, 480 - size);
        frames.push_back(cameraFrame(text, size, xs(random), ys(random), random));
    }

    std::printf("frames: %d of 640 x 480, %d with a code\n", frameCount, withCode);
    double scannerMillis = 0;
    struct Reading {
        const char* what;
        camera::BarcodeKinds kinds;
    };
    for (const Reading& reading :
         {Reading{"the scanner's decoder (QR codes)", camera::BarcodeKinds::QrCodeOnly},
          Reading{"the decoder looking for every kind of code", camera::BarcodeKinds::All}}) {
        camera::BarcodeDecoder decoder(reading.kinds);
        int found = 0, others = 0;
        for (const auto& frame : frames) {
            bool qrCode = false;
            for (const auto& symbol : decoder.decode(frame)) {
                if (symbol.type == "QR-Code") {
                    qrCode = true;
                } else {
                    ++others;
                }
            }
            found += qrCode ? 1 : 0;
        }
        long decodedFrames = 0;
        auto start = Steady::now();
        while (secondsSince(start) < seconds) {
            for (const auto& frame : frames) decoder.decode(frame);
            decodedFrames += frameCount;
        }
        double elapsed = secondsSince(start);
        std::printf(
            "%s, one core: %.1f frames/s (%.2f ms a frame, %d QR codes found, %d other "
            "codes)\n",
            reading.what, decodedFrames / elapsed, 1000 * elapsed / decodedFrames, found, others);
        if (reading.kinds == camera::BarcodeKinds::QrCodeOnly) {
            scannerMillis = 1000 * elapsed / static_cast<double>(decodedFrames);
        }
    }

    auto folder =
        std::filesystem::temp_directory_path() / ("quorin-bench-qr-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < frameCount; ++i) {
        files.push_back(folder / ("frame-" + std::to_string(1000 + i) + ".png"));
        writePng(frames[static_cast<size_t>(i)], files.back());
    }
    for (bool qrCodesOnly : {true, false}) {
        int zbarimgFound = 0;
        double zbarimgSeconds = timeZbarimg(files, qrCodesOnly, &zbarimgFound);
        if (zbarimgSeconds < 0) {
            std::printf("zbarimg: not found (install zbar-tools)\n");
            break;
        }
        std::printf(
            "zbarimg (%s), the same frames as PNG files: %.1f frames/s (%.2f ms a frame, "
            "%d codes found; reading the files included)\n",
            qrCodesOnly ? "QR codes" : "every kind of code", frameCount / zbarimgSeconds,
            1000 * zbarimgSeconds / frameCount, zbarimgFound);
    }
    std::filesystem::remove_all(folder);
    // 30 frames a second.
    bench::printGoal("QR decoding on one core, a 640x480 frame", scannerMillis, "ms", 1000.0 / 30);
    return 0;
}
